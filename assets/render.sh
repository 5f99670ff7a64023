#!/bin/sh
# Renders the PNG assets compiled into the program from their SVG drawings, each
# also at twice the pixels (@2x) for screens scaled to 150 % and more.
# Run after changing a drawing; the PNGs are committed so a build needs no renderer.
set -eu
cd "$(dirname "$0")"
rsvg-convert -w 712 -h 480 cover.svg -o cover.png
rsvg-convert -w 1424 -h 960 cover.svg -o cover@2x.png
rsvg-convert -w 32 -h 32 icon.svg -o icon.png
rsvg-convert -w 64 -h 64 icon.svg -o icon@2x.png
# The Windows program's icon (Explorer, the taskbar): the sizes Windows asks for.
# ImageMagick packs them; written to packaging/windows, where the resource script
# takes it from.
tmp=$(mktemp -d)
for size in 16 24 32 48 64 256; do
    rsvg-convert -w "$size" -h "$size" icon.svg -o "$tmp/icon-$size.png"
done
convert "$tmp"/icon-16.png "$tmp"/icon-24.png "$tmp"/icon-32.png "$tmp"/icon-48.png \
    "$tmp"/icon-64.png "$tmp"/icon-256.png ../packaging/windows/blend-composer.ico
rm -rf "$tmp"
