#!/bin/sh
# Renders the PNG assets compiled into the program from their SVG drawings.
# Run after changing a drawing; the PNGs are committed so a build needs no renderer.
set -eu
cd "$(dirname "$0")"
rsvg-convert -w 712 -h 480 cover.svg -o cover.png
rsvg-convert -w 32 -h 32 icon.svg -o icon.png
