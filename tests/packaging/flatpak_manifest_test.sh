#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The Flatpak manifest (its runtime cannot be fetched here) names what the
# tree installs: Flatpak exports only the desktop entry, metadata and icons
# named after the application's id, and starts the command from /app/bin.
set -euo pipefail
source=$1
manifest="$source/packaging/flatpak/org.verrowin.launcher.yml"

field() { sed -n "s/^$1: *//p" "$manifest"; }
id=$(field app-id)
[ -f "$source/packaging/$id.desktop" ] || { echo "no desktop entry named $id"; exit 1; }
grep -q "<id>$id</id>" "$source/packaging/$id.metainfo.xml" || { echo "the metainfo's id is not $id"; exit 1; }
grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$source/packaging/$id.metainfo.xml"
[ "$(field command)" = verrowin-launcher ] || { echo "command: $(field command)"; exit 1; }
[ "$(field runtime)" = org.kde.Platform ] && [ "$(field runtime-version)" = "'6.7'" ]
grep -q -- '- -DBUILD_TESTING=OFF' "$manifest"
