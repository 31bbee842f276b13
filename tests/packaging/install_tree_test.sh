#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# `cmake --install` into a prefix gives a tree that holds everything a
# desktop expects, valid for its tools, and that still works once moved.
set -euo pipefail
build=$1
source=$2
here=$(dirname "$0")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cmake --install "$build" --prefix "$work/first/prefix" >/dev/null
mv "$work/first/prefix" "$work/moved"
tree="$work/moved"
id=org.verrowin.launcher

# Debian 12's desktop-file-validate (0.26) predates the entry format 1.5
# and its SingleMainWindow key: that one complaint, and only it, is let
# through.
complaints=$(desktop-file-validate "$tree/share/applications/$id.desktop" 2>&1 | grep -v 'contains key "SingleMainWindow" in group "Desktop Entry", but keys extending' || true)
[ -z "$complaints" ] || { echo "$complaints"; exit 1; }
grep -qx 'SingleMainWindow=true' "$tree/share/applications/$id.desktop"
grep -qx 'TryExec=verrowin-launcher' "$tree/share/applications/$id.desktop"
# Opens an ISO image handed over by the desktop (a build without a kit: no zip).
grep -qx 'Exec=verrowin-launcher %f' "$tree/share/applications/$id.desktop"
grep -qx 'MimeType=application/x-cd-image;application/vnd.efi.iso;application/x-raw-disk-image;' \
  "$tree/share/applications/$id.desktop"
appstreamcli validate --pedantic --no-net "$tree/share/metainfo/$id.metainfo.xml" >/dev/null
# The metainfo's releases are the changelog's, newest first.
releases=$(grep -o '<release version="[^"]*" date="[^"]*"' "$tree/share/metainfo/$id.metainfo.xml" |
  sed 's/<release version="\(.*\)" date="\(.*\)"/\1 \2/')
news=$(sed -n 's/^verrowin-launcher \([^ ]*\) (\(.*\))$/\1 \2/p' "$source/NEWS")
[ "$releases" = "$news" ] || { printf 'metainfo releases:\n%s\nNEWS:\n%s\n' "$releases" "$news"; exit 1; }
grep -q '<svg' "$tree/share/icons/hicolor/scalable/apps/$id.svg"
for size in 16 24 32 48 64 128 256 512; do
  png="$tree/share/icons/hicolor/${size}x${size}/apps/$id.png"
  file -b "$png" | grep -q "^PNG image data, $size x $size," || { echo "bad icon $png: $(file -b "$png")"; exit 1; }
done

"$here/manual_page_check.sh" "$tree/share/man/man6/verrowin-launcher.6.gz" "$tree/bin/verrowin-launcher"
"$here/snapshot_in_tree.sh" "$tree/bin/verrowin-launcher" "$tree/share/verrowin-launcher"
