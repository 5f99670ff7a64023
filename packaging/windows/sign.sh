#!/usr/bin/env bash
# Signs Windows programs and DLLs in place with an office's code-signing
# certificate (Authenticode, SHA-256, by osslsigncode). Run by the package step
# when BLEND_SIGN_PKCS12 is set: by cpack on the staged program and DLLs
# (cmake/WindowsSigning.cmake), by makensis on the uninstaller before it is packed
# and on the setup program once it is written (packaging/windows/NSIS.template.in).
#
#   packaging/windows/sign.sh check <PE file>   can the certificate sign? (a copy of the file is signed)
#   packaging/windows/sign.sh <file>...         signs each file in place
#
# BLEND_SIGN_PKCS12          the PKCS#12 file (.p12, .pfx): the certificate, its
#                            chain and its private key
# BLEND_SIGN_PASSWORD_FILE   the file holding its password (a line end after it
#                            is not part of it); without it, the PKCS#12 file has none
# BLEND_SIGN_TIMESTAMP_URL   an RFC 3161 timestamp server, so that the signatures
#                            stay valid after the certificate has expired
#
# The password reaches osslsigncode only as the name of its file (-readpass):
# never on a command line, where ps or set -x would show it.
set -euo pipefail

certificate=${BLEND_SIGN_PKCS12:?BLEND_SIGN_PKCS12 names no certificate}
password_file=${BLEND_SIGN_PASSWORD_FILE:-}
timestamp_url=${BLEND_SIGN_TIMESTAMP_URL:-}

cannot_sign() {
    echo "sign: cannot sign with the certificate BLEND_SIGN_PKCS12=$certificate: $*" >&2
    exit 1
}

command -v osslsigncode >/dev/null || cannot_sign "osslsigncode is not installed (scripts/deps.sh --windows installs it)"
[[ -f "$certificate" && -r "$certificate" ]] || cannot_sign "the file cannot be read"
options=(-pkcs12 "$certificate" -h sha256)
if [[ -n "$password_file" ]]; then
    [[ -f "$password_file" && -r "$password_file" ]] ||
        cannot_sign "its password file BLEND_SIGN_PASSWORD_FILE=$password_file cannot be read"
    options+=(-readpass "$password_file")
fi
[[ -z "$timestamp_url" ]] || options+=(-ts "$timestamp_url")

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# osslsigncode names the cause in its first lines; the usual ones in words.
sign_one() {  # <file>
    local signed="$work/signed" log="$work/log"
    rm -f "$signed"
    if ! osslsigncode sign "${options[@]}" -in "$1" -out "$signed" >"$log" 2>&1; then
        if grep -q 'Wrong password' "$log"; then
            if [[ -n "$password_file" ]]; then
                cannot_sign "the password in BLEND_SIGN_PASSWORD_FILE=$password_file is not its password"
            else
                cannot_sign "it has a password, and no BLEND_SIGN_PASSWORD_FILE names the file holding it"
            fi
        elif grep -q 'Failed to extract PKCS#12 data' "$log"; then
            cannot_sign "it is not a PKCS#12 file (.p12 or .pfx with the certificate and its private key)"
        elif grep -qi 'timestamp' "$log"; then
            cannot_sign "the timestamp server BLEND_SIGN_TIMESTAMP_URL=$timestamp_url gave no timestamp: $(grep -m 1 -E 'HTTP|[Tt]imestamp' "$log")"
        else
            cannot_sign "osslsigncode, signing $1: $(head -n 3 "$log" | paste -sd ' ')"
        fi
    fi
    # In place, keeping the file's mode.
    cat "$signed" >"$1"
}

if [[ ${1:-} == check ]]; then
    [[ $# == 2 ]] || { echo "usage: sign.sh check <PE file>" >&2; exit 2; }
    cp "$2" "$work/probe"
    sign_one "$work/probe"
    exit 0
fi
[[ $# -gt 0 ]] || { echo "usage: sign.sh <file>..." >&2; exit 2; }
for file in "$@"; do
    sign_one "$file"
done
