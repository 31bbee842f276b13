#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The Debian package: its dependencies are computed from the binaries (Qt's
# libraries among them) plus bsdtar's package, and unpacked into a folder,
# without installing it on the machine, its launcher runs.
set -euo pipefail
build=$1
here=$(dirname "$0")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

(cd "$build" && cpack -G DEB -B "$work/out" >"$work/cpack.log") || { cat "$work/cpack.log"; exit 1; }
deb=$(ls "$work"/out/verrowin-launcher_*.deb)

depends=$(dpkg-deb -f "$deb" Depends)
for needed in libarchive-tools libmount1 libqt6widgets6 libqt6gui6 libicu libc6; do
  grep -q "$needed" <<<"$depends" || { echo "Depends lacks $needed: $depends"; exit 1; }
done

dpkg-deb -x "$deb" "$work/root"
[ -f "$work/root/usr/share/applications/org.verrowin.launcher.desktop" ]
[ -f "$work/root/usr/share/icons/hicolor/512x512/apps/org.verrowin.launcher.png" ]
grep -qx 'License: GPL-3+' "$work/root/usr/share/doc/verrowin-launcher/copyright"
"$here/snapshot_in_tree.sh" "$work/root/usr"
