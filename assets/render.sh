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
