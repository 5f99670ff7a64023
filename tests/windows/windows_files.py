#!/usr/bin/env python3
"""What the setup program's checks (tests/windows/setup.sh) read from Windows files
on the Linux side, where no Windows tool can read them:

  windows_files.py version <program.exe>      the fixed file version, "1.0.0.0"
  windows_files.py level <program.exe>        the execution level its manifest asks for
  windows_files.py long-paths <program.exe>   its manifest's longPathAware, "true" or "false"
  windows_files.py has-icon <program.exe> <icon.ico>
                                              fails unless every image of the icon is in it
  windows_files.py shortcut <file.lnk>        the target, then the working folder, a line each

Only the parts of the formats these checks need (the PE version block, the
manifest's text, the shell link's LinkInfo and string data) are read.
"""
import re
import struct
import sys


def fixed_file_version(data):
    # VS_VERSION_INFO's key in UTF-16, padded to 32 bits, then VS_FIXEDFILEINFO,
    # which starts with its signature.
    key = "VS_VERSION_INFO\0".encode("utf-16-le")
    at = data.find(key)
    if at < 0:
        sys.exit("no version information")
    fixed = data.find(struct.pack("<I", 0xFEEF04BD), at + len(key), at + len(key) + 8)
    if fixed < 0:
        sys.exit("no fixed file information after VS_VERSION_INFO")
    ms, ls = struct.unpack_from("<II", data, fixed + 8)
    return "%d.%d.%d.%d" % (ms >> 16, ms & 0xFFFF, ls >> 16, ls & 0xFFFF)


def execution_level(data):
    found = re.search(rb'requestedExecutionLevel\s+level="(\w+)"', data)
    if not found:
        sys.exit("no requestedExecutionLevel in the manifest")
    return found.group(1).decode()


def long_path_aware(data):
    found = re.search(rb'<longPathAware[^>]*>\s*(\w+)\s*</longPathAware>', data)
    return found.group(1).decode().lower() if found else "false"


def icon_images(ico):
    reserved, kind, count = struct.unpack_from("<HHH", ico, 0)
    if reserved != 0 or kind != 1 or count == 0:
        sys.exit("not an icon file")
    for i in range(count):
        size, offset = struct.unpack_from("<II", ico, 6 + 16 * i + 8)
        yield ico[offset:offset + size]


def shortcut(lnk):
    # [MS-SHLLINK]: the header, the item ID list, LinkInfo with the local base
    # path, then counted strings: name, relative path, working folder, ...
    if lnk[:4] != b"\x4c\0\0\0":
        sys.exit("not a shell link")
    flags = struct.unpack_from("<I", lnk, 0x14)[0]
    at = 0x4C
    if flags & 0x01:  # HasLinkTargetIDList
        at += 2 + struct.unpack_from("<H", lnk, at)[0]
    if not flags & 0x02:  # HasLinkInfo
        sys.exit("the shortcut has no local target")
    info_size, header_size, info_flags = struct.unpack_from("<III", lnk, at)
    if not info_flags & 0x01:  # VolumeIDAndLocalBasePath
        sys.exit("the shortcut's target is not a local path")
    if header_size >= 0x24:
        base = at + struct.unpack_from("<I", lnk, at + 0x1C)[0]
        target = lnk[base:lnk.index(b"\0\0", base) + 1].decode("utf-16-le").rstrip("\0")
    else:
        base = at + struct.unpack_from("<I", lnk, at + 0x10)[0]
        # In the system's code page, unknown here: only ASCII is read as itself.
        target = lnk[base:lnk.index(b"\0", base)].decode("ascii")
    at += info_size
    unicode = bool(flags & 0x80)
    working = ""
    for bit in (0x04, 0x08, 0x10):  # name, relative path, working folder
        if not flags & bit:
            continue
        count = struct.unpack_from("<H", lnk, at)[0]
        width = 2 if unicode else 1
        text = lnk[at + 2:at + 2 + count * width]
        at += 2 + count * width
        if bit == 0x10:
            working = text.decode("utf-16-le" if unicode else "latin-1").rstrip("\0")
    return target, working


def main():
    command, path = sys.argv[1], sys.argv[2]
    data = open(path, "rb").read()
    if command == "version":
        print(fixed_file_version(data))
    elif command == "level":
        print(execution_level(data))
    elif command == "long-paths":
        print(long_path_aware(data))
    elif command == "has-icon":
        missing = [i for i, image in enumerate(icon_images(open(sys.argv[3], "rb").read())) if image not in data]
        if missing:
            sys.exit("images %s of the icon are not in %s" % (missing, path))
    elif command == "shortcut":
        print("\n".join(shortcut(data)))
    else:
        sys.exit("unknown command: " + command)


if __name__ == "__main__":
    main()
