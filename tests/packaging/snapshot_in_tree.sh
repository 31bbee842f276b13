#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs the launcher of an installed tree (PREFIX/bin/verrowin-launcher) in
# snapshot mode and checks that it writes its PNG and finds the resources
# folder PREFIX/share/verrowin-launcher: a kit put there, as a packager
# may, must change the window (its wording names .zip images), while two
# runs without it give the same picture.
set -euo pipefail
prefix=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

launcher="$prefix/bin/verrowin-launcher"
resources="$prefix/share/verrowin-launcher"
[ -x "$launcher" ] || { echo "no launcher at $launcher"; exit 1; }
[ -d "$resources" ] || { echo "no resources folder at $resources"; exit 1; }

snapshot() {
  local png="$work/$1.png"
  # A support folder of its own, so no settings of the machine's user show.
  env -u VERROWIN_KIT -u VERROWIN_ENGINE VERROWIN_SAVE_DIR="$work/support-$1" QT_QPA_PLATFORM=offscreen \
    "$launcher" --snapshot "$png" </dev/null
  file -b "$png" | grep -q '^PNG image data, 560 x' || { echo "$1: no PNG of the window: $(file -b "$png")"; exit 1; }
}

snapshot plain
snapshot again
cmp -s "$work/plain.png" "$work/again.png" || { echo "two runs without a kit differ"; exit 1; }

mkdir "$resources/kit"
echo '{}' >"$resources/kit/kit.json"
trap 'rm -rf "$resources/kit" "$work"' EXIT
snapshot with-kit
if cmp -s "$work/plain.png" "$work/with-kit.png"; then
  echo "the kit in $resources was not found"
  exit 1
fi
echo "snapshot written and resources folder found in $prefix"
