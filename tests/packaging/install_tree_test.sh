#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# `cmake --install` into a prefix gives a tree that holds everything a
# desktop expects, valid for its tools, and that still works once moved.
set -euo pipefail
build=$1
here=$(dirname "$0")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cmake --install "$build" --prefix "$work/first/prefix" >/dev/null
mv "$work/first/prefix" "$work/moved"
tree="$work/moved"
id=org.verrowin.launcher

desktop-file-validate "$tree/share/applications/$id.desktop"
# Opens an ISO image handed over by the desktop (a build without a kit: no zip).
grep -qx 'Exec=verrowin-launcher %f' "$tree/share/applications/$id.desktop"
grep -qx 'MimeType=application/x-cd-image;application/vnd.efi.iso;' "$tree/share/applications/$id.desktop"
appstreamcli validate --no-net "$tree/share/metainfo/$id.metainfo.xml" >/dev/null
grep -q '<svg' "$tree/share/icons/hicolor/scalable/apps/$id.svg"
for size in 16 24 32 48 64 128 256 512; do
  png="$tree/share/icons/hicolor/${size}x${size}/apps/$id.png"
  file -b "$png" | grep -q "^PNG image data, $size x $size," || { echo "bad icon $png: $(file -b "$png")"; exit 1; }
done

"$here/snapshot_in_tree.sh" "$tree"
