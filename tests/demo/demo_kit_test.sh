#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The demo kit keeps the kit's contract as the launcher reads it: extract
# gives 0 for the disc image and for a .zip holding it, 65 for an image
# without TOLVANE.EXE (the previous disc kept); check gives 0 only for the
# disc the engine was built for; build writes its log and the engine.
set -euo pipefail
demo=$1/demo
work=$(mktemp -d)
trap 'chmod -R u+w "$work"; rm -rf "$work"' EXIT

kit() { "$demo/kit/python/bin/python3" -I -B "$demo/kit/verrowin_kit.py" "$@"; }
expect() {
  local want=$1 got=0
  shift
  kit "$@" >"$work/out" 2>&1 || got=$?
  [ "$got" -eq "$want" ] || { echo "kit $*: status $got, not $want"; cat "$work/out"; exit 1; }
}

disc=$work/support/disc
engine=$work/support/engine
mkdir -p "$work/other"
echo "not the game" >"$work/other/README.TXT"
bsdtar -cf "$work/other.iso" --format=iso9660 -C "$work/other" .

expect 0 extract --replace "$demo/wrenfold-demo.zip" "$disc"
[ -f "$disc/TOLVANE.EXE" ]
expect 0 extract --replace "$demo/wrenfold-demo.iso" "$disc"
expect 65 extract --replace "$work/other.iso" "$disc"
[ -f "$disc/TOLVANE.EXE" ] || { echo "a failed extract lost the previous disc"; exit 1; }
[ -z "$(find "$work/support" -mindepth 1 -maxdepth 1 ! -name disc)" ] || { echo "extract left: $(ls -A "$work/support")"; exit 1; }

expect 1 check "$disc" "$engine"
expect 0 build "$disc" "$engine"
grep -q 'Engine written to' "$work/out"
grep -q 'the demo kit translates nothing' "$work/out"
[ -x "$engine/verrowin" ]
expect 0 check "$disc" "$engine"

cp -r "$disc" "$work/changed" && chmod -R u+w "$work/changed"
echo "another program" >"$work/changed/TOLVANE.EXE"
expect 1 check "$work/changed" "$engine"
