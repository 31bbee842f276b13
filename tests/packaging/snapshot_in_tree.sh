#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a launcher (installed, unpacked from the package, or in its build
# tree) in snapshot mode and checks that it writes its PNG and finds its
# resources folder where it was configured to lie from the executable: a
# kit put there, as a packager may, must change the window (its wording
# names .zip images), while two runs without it give the same picture.
set -euo pipefail
launcher=$1
resources=$2
work=$(mktemp -d)
[ -x "$launcher" ] || { echo "no launcher at $launcher"; exit 1; }

# The folder may be absent: nothing of ours is in it.
made=()
[ -d "$resources" ] || { mkdir -p "$resources"; made=("$resources"); }
trap 'rm -rf "$resources/kit" "$work"; [ ${#made[@]} -eq 0 ] || rmdir "${made[@]}"' EXIT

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
snapshot with-kit
if cmp -s "$work/plain.png" "$work/with-kit.png"; then
  echo "the kit in $resources was not found"
  exit 1
fi
echo "snapshot written and resources folder found for $launcher"
