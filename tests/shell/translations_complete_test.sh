#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Every fixed text in the window's sources, and every status pattern of the
# model, has its German translation: the
# shipped catalogue, brought up to date with the sources, has nothing left
# unfinished.
set -euo pipefail
source=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$source/translations/verrowin_de.ts" "$work/verrowin_de.ts"
lupdate=$(command -v lupdate || echo /usr/lib/qt6/bin/lupdate)
"$lupdate" -silent -I "$source/src" -no-obsolete -locations none -tr-function-alias QT_TRANSLATE_NOOP+=MODEL_TEXT \
  "$source/src/ui" "$source/src/shell" "$source/src/model" -ts "$work/verrowin_de.ts"
if grep -B2 'type="unfinished"' "$work/verrowin_de.ts"; then
  echo "texts above have no German translation: run the update_translations target and translate them"
  exit 1
fi
