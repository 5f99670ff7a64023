#!/bin/sh
# Adds Blend Composer to your desktop's application menu, pointing at the folder
# this script stands in. Run it again after moving the folder.
set -eu
folder=$(cd "$(dirname "$0")" && pwd)
applications="${XDG_DATA_HOME:-$HOME/.local/share}/applications"
mkdir -p "$applications"
# sed would take "|", "&" and backslashes in the folder name as its own; escape them.
escaped=$(printf '%s' "$folder" | sed 's/[|&\\]/\\&/g')
sed "s|@FOLDER@|$escaped|g" "$folder/blend-composer.desktop.in" > "$applications/blend-composer.desktop"
chmod 644 "$applications/blend-composer.desktop"
command -v update-desktop-database >/dev/null 2>&1 && update-desktop-database "$applications" || true
echo "Blend Composer is in your application menu (entry: $applications/blend-composer.desktop)."
