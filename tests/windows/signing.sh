#!/usr/bin/env bash
# The package step with a code-signing certificate, as an office would give it,
# but made for the run: self-signed by openssl in a temporary folder (never in the
# repository) and trusted only by the verifier here. Run by
# "scripts/windows.sh signing", after the build step; it packs in build/windows
# as the package step does, and leaves the unsigned packages there when it ends.
#
#   tests/windows/signing.sh <Linux sample file>
#
# <Linux sample file> is the Linux program's sample file from the road, for the
# installed program's road (tests/windows/setup.sh).
#
# Case       What it checks
# refused    a certificate that cannot sign (the table below) stops the package
#            step with a message that says why, before anything is packed: the
#            packages already there are left as they were
# signed     with a password, and without one but with a timestamp server (on
#            this machine: openssl's, behind a few lines of Python):
#            blend-composer.exe, every DLL in the zip and the setup program verify
#            against the certificate (and the timestamp against the server's);
#            not against another certificate of the same name, nor with a byte
#            changed; the zip holds the files it holds unsigned, nothing more, and
#            the setup program the zip's bytes; the password is on no command line,
#            in no output and in no file the step writes
# setup      the signed setup program installs, upgrades and uninstalls under Wine
#            (tests/windows/setup.sh), and every uninstaller it writes verifies
# unsigned   without the variables, the zip's files are again the bytes they were
#            before anything was signed, and nothing in either package is signed
#
# A failure names its case.
set -euo pipefail
linux_sample=$(realpath "$1")
here=$(cd "$(dirname "$0")" && pwd)
cd "$here/../.."
build=build/windows
zip=$build/blend-composer-windows-x64.zip
zip_folder=$build/package/blend-composer-windows-x64
out=$build/signing
unset BLEND_SIGN_PKCS12 BLEND_SIGN_PASSWORD_FILE BLEND_SIGN_TIMESTAMP_URL
rm -rf "$out" && mkdir -p "$out"

# A space in the folder's name, as in an office's "Code Signing" folder.
work=$(mktemp -d)
certs="$work/office certs"
mkdir -p "$certs"
case=start
tsa_pid=""
restored=false
cleanup() {
    [[ -z "$tsa_pid" ]] || kill "$tsa_pid" 2>/dev/null || true
    # A failed run leaves no signed packages behind for the next steps.
    if ! $restored; then
        scripts/windows.sh package >"$out/unsigned-after-failure.log" 2>&1 ||
            echo "signing: packing unsigned again failed too ($out/unsigned-after-failure.log)" >&2
    fi
    rm -rf "$work"
}
trap cleanup EXIT
fail() {
    echo "signing, case \"$case\": $*" >&2
    exit 1
}
trap 'fail "line $LINENO of $(basename "$0") failed"' ERR

# Every osslsigncode run of the package step is written down with its arguments,
# for the password that must be on none of them.
osslsigncode=$(command -v osslsigncode)
mkdir -p "$work/bin"
cat >"$work/bin/osslsigncode" <<EOF
#!/bin/sh
printf '%s\\n' "\$*" >>"$work/command-lines"
exec "$osslsigncode" "\$@"
EOF
chmod +x "$work/bin/osslsigncode"
export PATH="$work/bin:$PATH"

package() {  # <log> <VARIABLE=value>...: the package step with them
    local log=$1
    shift
    env "$@" scripts/windows.sh package >"$log" 2>&1
}
# Each member's name and the hash of its bytes.
zip_contents() {
    /usr/bin/python3 - "$zip" <<'EOF'
import hashlib, sys, zipfile
with zipfile.ZipFile(sys.argv[1]) as z:
    for e in sorted(z.infolist(), key=lambda e: e.filename):
        if not e.is_dir():
            print(hashlib.sha256(z.read(e)).hexdigest(), e.filename)
EOF
}
packages_now() {  # the packages' bytes and change times
    local file
    for file in "$zip" "$build"/blend-composer-*-setup-x64.exe; do
        echo "$(sha256sum <"$file" | cut -c1-64) $(stat -c %z "$file") $file"
    done
}
signed_files() {  # every program and DLL in the zip, and the setup program
    find "$zip_folder" -type f \( -iname '*.exe' -o -iname '*.dll' \) | sort
    echo "$setup"
}
has_signature() {
    rm -f "$work/signature"
    osslsigncode extract-signature -in "$1" -out "$work/signature" >/dev/null 2>&1
}
verify() {  # <file> <certificate> [<timestamp server's certificate>]: osslsigncode's report
    osslsigncode verify -CAfile "$2" ${3:+-TSA-CAfile "$3"} -in "$1" 2>&1
}

case=certificates
password="orange blossom $(openssl rand -hex 8)"
printf '%s\n' "$password" >"$certs/password.txt"
printf 'orange blossom\n' >"$certs/wrong.txt"
make_certificate() {  # <name>: <name>.pem and its key, self-signed, for code signing
    openssl req -x509 -newkey rsa:3072 -sha256 -days 2 -nodes -subj "/CN=Blend Composer test office" \
        -addext "basicConstraints=critical,CA:FALSE" -addext "keyUsage=critical,digitalSignature" \
        -addext "extendedKeyUsage=codeSigning" -keyout "$certs/$1.key" -out "$certs/$1.pem" 2>/dev/null
}
make_certificate signer
# Another, under the same name: a verifier that went by names would take it.
make_certificate impostor
openssl pkcs12 -export -inkey "$certs/signer.key" -in "$certs/signer.pem" -passout file:"$certs/password.txt" \
    -out "$certs/signer.p12"
openssl pkcs12 -export -inkey "$certs/signer.key" -in "$certs/signer.pem" -passout pass: \
    -out "$certs/signer-no-password.p12"

# A timestamp server on this machine: openssl's time-stamp authority, answering
# RFC 3161 requests over HTTP. Its certificate is the one the verifier trusts.
openssl req -x509 -newkey rsa:2048 -sha256 -days 2 -nodes -subj "/CN=Blend Composer test timestamps" \
    -addext "keyUsage=critical,digitalSignature" -addext "extendedKeyUsage=critical,timeStamping" \
    -keyout "$work/tsa.key" -out "$work/tsa.pem" 2>/dev/null
echo 01 >"$work/tsa.serial"
cat >"$work/tsa.cnf" <<EOF
[ tsa ]
default_tsa = here
[ here ]
serial = $work/tsa.serial
signer_cert = $work/tsa.pem
signer_key = $work/tsa.key
signer_digest = sha256
default_policy = 1.2.3.4.1
digests = sha256, sha384, sha512
accuracy = secs:1
ess_cert_id_alg = sha256
EOF
cat >"$work/tsa.py" <<'EOF'
import http.server, subprocess, sys
class Authority(http.server.BaseHTTPRequestHandler):
    def do_POST(self):
        query = self.rfile.read(int(self.headers["Content-Length"]))
        reply = subprocess.run(["openssl", "ts", "-reply", "-config", sys.argv[1], "-queryfile", "/dev/stdin",
                                "-out", "/dev/stdout"], input=query, capture_output=True, check=True).stdout
        self.send_response(200)
        self.send_header("Content-Type", "application/timestamp-reply")
        self.send_header("Content-Length", str(len(reply)))
        self.end_headers()
        self.wfile.write(reply)
    def log_message(self, *args):
        pass
server = http.server.HTTPServer(("127.0.0.1", 0), Authority)
with open(sys.argv[2], "w") as f:
    f.write(str(server.server_address[1]))
server.serve_forever()
EOF
/usr/bin/python3 "$work/tsa.py" "$work/tsa.cnf" "$work/tsa.port" &
tsa_pid=$!
for _ in $(seq 50); do [[ -s "$work/tsa.port" ]] && break; sleep 0.1; done
[[ -s "$work/tsa.port" ]] || fail "the timestamp server did not start"
tsa_url="http://127.0.0.1:$(cat "$work/tsa.port")/"
# A port nothing listens on: the server of the first that was, gone.
/usr/bin/python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])' \
    >"$work/closed.port"
closed_url="http://127.0.0.1:$(cat "$work/closed.port")/"

case=unsigned
package "$out/unsigned-before.log" || fail "the package step failed without a certificate ($out/unsigned-before.log)"
zip_contents >"$work/zip.unsigned"
setup=$(ls "$build"/blend-composer-*-setup-x64.exe)
p12=$certs/signer.p12

case=refused
# What is wrong | what the message says | the variables
refused=(
    "a wrong password|the password in BLEND_SIGN_PASSWORD_FILE=$certs/wrong.txt is not its password|BLEND_SIGN_PKCS12=$p12;BLEND_SIGN_PASSWORD_FILE=$certs/wrong.txt"
    "no password file for a certificate that has a password|it has a password, and no BLEND_SIGN_PASSWORD_FILE names the file holding it|BLEND_SIGN_PKCS12=$p12"
    "a password file that is not there|its password file BLEND_SIGN_PASSWORD_FILE=$certs/missing.txt cannot be read|BLEND_SIGN_PKCS12=$p12;BLEND_SIGN_PASSWORD_FILE=$certs/missing.txt"
    "a certificate that is not there|BLEND_SIGN_PKCS12=$certs/missing.p12: the file cannot be read|BLEND_SIGN_PKCS12=$certs/missing.p12"
    "a certificate without its key (PEM)|it is not a PKCS#12 file|BLEND_SIGN_PKCS12=$certs/signer.pem"
    "a timestamp server that does not answer|the timestamp server BLEND_SIGN_TIMESTAMP_URL=$closed_url gave no timestamp|BLEND_SIGN_PKCS12=$p12;BLEND_SIGN_PASSWORD_FILE=$certs/password.txt;BLEND_SIGN_TIMESTAMP_URL=$closed_url"
)
for row in "${refused[@]}"; do
    IFS='|' read -r what says variables <<<"$row"
    IFS=';' read -ra assignments <<<"$variables"
    packages_now >"$work/packages.before"
    log="$out/refused-$(echo "$what" | tr -c 'a-zA-Z0-9\n' -).log"
    ! package "$log" "${assignments[@]}" || fail "$what: the package step went on"
    grep -qF "sign: cannot sign with the certificate" "$log" && grep -qF "$says" "$log" ||
        fail "$what: the message does not say \"$says\": $(tail -n 3 "$log")"
    grep -qx "package: nothing was packed" "$log" || fail "$what: not told that nothing was packed"
    ! grep -q "^CPack:" "$log" || fail "$what: cpack ran"
    packages_now | diff "$work/packages.before" - >/dev/null || fail "$what: the packages there were changed"
    echo "signing: refused, $what: $(grep -F 'sign: ' "$log")"
done

# How | the PKCS#12 file | its password file | the timestamp server
signed=(
    "without a password, with a timestamp server|$certs/signer-no-password.p12||$tsa_url"
    "with a password|$p12|$certs/password.txt|"
)
for row in "${signed[@]}"; do
    IFS='|' read -r how certificate password_file timestamp_url <<<"$row"
    case="signed, $how"
    log="$out/signed-$(echo "$how" | tr -c 'a-zA-Z0-9\n' -).log"
    : >"$work/command-lines"
    package "$log" "BLEND_SIGN_PKCS12=$certificate" ${password_file:+"BLEND_SIGN_PASSWORD_FILE=$password_file"} \
        ${timestamp_url:+"BLEND_SIGN_TIMESTAMP_URL=$timestamp_url"} || fail "the package step failed ($log)"
    setup=$(ls "$build"/blend-composer-*-setup-x64.exe)
    # Not one file left out, not one verifying by accident of the tool.
    count=0
    while read -r file; do
        report=$(verify "$file" "$certs/signer.pem" ${timestamp_url:+"$work/tsa.pem"}) ||
            fail "$file does not verify: $(grep -m 2 -iE 'error|fail|mismatch|no signature' <<<"$report" | paste -sd ' ')"
        grep -qx "Signature verification: ok" <<<"$report" || fail "$file: osslsigncode says no \"Signature verification: ok\""
        if [[ -n "$timestamp_url" ]]; then
            grep -qx "Timestamp Server Signature verification: ok" <<<"$report" || fail "$file carries no timestamp that verifies"
        fi
        echo "signing: $how: $(basename "$file"): $(grep -x 'Signature verification: ok' <<<"$report")${timestamp_url:+, $(grep -x 'Timestamp Server Signature verification: ok' <<<"$report")}"
        count=$((count + 1))
    done < <(signed_files)
    # Every program and DLL of the unsigned zip, and the setup program: fewer
    # would mean the search above missed some.
    ((count == $(grep -ciE '\.(exe|dll)$' "$work/zip.unsigned") + 1)) || fail "$count files verified"
    program=$zip_folder/blend-composer.exe
    ! verify "$program" "$certs/impostor.pem" >/dev/null || fail "blend-composer.exe verifies against another certificate"
    cp "$program" "$work/changed.exe"
    printf 'X' | dd of="$work/changed.exe" bs=1 seek=4096 conv=notrunc 2>/dev/null
    ! verify "$work/changed.exe" "$certs/signer.pem" >/dev/null || fail "blend-composer.exe with a byte changed still verifies"
    # Nothing added, nothing left out; the setup program carries the zip's bytes.
    zip_contents | awk '{ print $2 }' | diff <(awk '{ print $2 }' "$work/zip.unsigned") - >"$work/changes" ||
        fail "the signed zip holds other files than the unsigned one: $(cat "$work/changes")"
    diff -r "$zip_folder" "$build/_CPack_Packages/win64/NSIS64/$(basename "$setup" .exe)" >"$work/changes" ||
        fail "the setup program packed other bytes than the zip: $(head -c 600 "$work/changes")"
    ! grep -rlF "$password" "$work/command-lines" "$log" "$build/_CPack_Packages" >"$work/found" ||
        fail "the password is in $(paste -sd ' ' "$work/found")"
done

case=setup
tests/windows/setup.sh "$setup" "$zip_folder" "$linux_sample" "$out/setup" "$certs/signer.pem" ||
    fail "the signed setup program's steps failed (above)"

case=unsigned
package "$out/unsigned-after.log" || fail "the package step failed without a certificate ($out/unsigned-after.log)"
restored=true
zip_contents | diff "$work/zip.unsigned" - >"$work/changes" ||
    fail "the zip's files are not the bytes they were before signing: $(cat "$work/changes")"
setup=$(ls "$build"/blend-composer-*-setup-x64.exe)
while read -r file; do
    ! has_signature "$file" || fail "$file is signed"
done < <(signed_files)
echo "signing: unsigned again: the zip's files as before, nothing signed"
