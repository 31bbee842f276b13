#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# The launcher's hidden --log-pump mode, as the game's log pump: with no
# display at all, it caps what it reads and ends when its input does.
set -eu
launcher=$1
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
head -c 80000000 /dev/zero | tr '\0' x |
  env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$launcher" --log-pump "$folder/game.log" >"$folder/out"
size=$(stat -c %s "$folder/game.log")
[ "$size" -lt $((64 * 1024 * 1024 + 100)) ] || { echo "game.log holds $size bytes" >&2; exit 1; }
grep -qx '\[… 12891136 bytes left out …\]' "$folder/game.log" || { echo "no note of what was left out" >&2; exit 1; }
[ ! -s "$folder/out" ] || { echo "it wrote to its standard output" >&2; exit 1; }
