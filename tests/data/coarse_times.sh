#!/usr/bin/env bash
# The stamp of a reading on a file system that keeps times to the whole second
# (as FAT keeps them to two, and some network folders to one): ext4 made with
# 128-byte inodes, on a loop device. A write in the same second as the file's
# last change leaves every time as it was; the bytes must tell. Runs the stamp's
# own test and the screens' "changed between reading and using" rows there.
#   tests/data/coarse_times.sh <tst_filestamp> <tst_changed_files>
# Needs root and loop devices; skipped (exit 77) where the system has neither.
set -euo pipefail
filestamp=$1
changed=$2
work=$(mktemp -d)
mounted=""
cleanup() {
    # A process of a test still on it (a killed one's child) keeps it busy a moment:
    # then it goes once let go, and is not walked into by the removal.
    if [[ -n "$mounted" ]]; then
        umount "$work/mnt" 2>/dev/null || umount -l "$work/mnt" 2>/dev/null || true
    fi
    rm -rf "$work"
}
trap cleanup EXIT
if [[ $(id -u) -ne 0 ]] || ! command -v mkfs.ext4 >/dev/null; then
    echo "coarse times: needs root and mkfs.ext4 (e2fsprogs) to mount a file system of its own"
    exit 77
fi
truncate -s 64M "$work/coarse.img"
# 128-byte inodes are deprecated (they end in 2038): a later e2fsprogs may refuse
# to make them, a later kernel to mount them.
if ! error=$(mkfs.ext4 -q -F -I 128 "$work/coarse.img" 2>&1); then
    echo "coarse times: mkfs.ext4 makes no file system with 128-byte inodes here: $error"
    exit 77
fi
mkdir -p "$work/mnt"
if ! error=$(mount -o loop "$work/coarse.img" "$work/mnt" 2>&1); then
    echo "coarse times: cannot mount it here (no loop device, or the kernel refuses it): $error"
    exit 77
fi
mounted=yes
mkdir -p "$work/mnt/tmp"
touch "$work/mnt/tmp/probe"
if [[ "$(stat -c %y "$work/mnt/tmp/probe")" != *.000000000* ]]; then
    echo "coarse times: the file system keeps finer times than seconds" >&2
    exit 1
fi
# Past 2038 every time there would be the same, and no change would show in them.
if ((${EPOCHSECONDS:-$(date +%s)} - $(stat -c %Y "$work/mnt/tmp/probe") > 60)); then
    echo "coarse times: the file system cannot hold today's date ($(date))"
    exit 77
fi
TMPDIR="$work/mnt/tmp" "$filestamp"
TMPDIR="$work/mnt/tmp" QT_QPA_PLATFORM=offscreen "$changed"
