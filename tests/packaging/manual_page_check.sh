#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The manual page renders without a warning, names itself for whatis, and
# describes every option the launcher's --help lists.
set -euo pipefail
page=$1
launcher=$2

warnings=$(MANWIDTH=80 LC_ALL=C.UTF-8 man --warnings -E UTF-8 -l "$page" 2>&1 >/dev/null)
[ -z "$warnings" ] || { echo "man warns about $page:"; echo "$warnings"; exit 1; }
lexgrog "$page" | grep -q ' - get the 1996 adventure game ready' || { echo "no whatis line: $(lexgrog "$page")"; exit 1; }
rendered=$(MANWIDTH=200 LC_ALL=C.UTF-8 man -E UTF-8 -l "$page" 2>/dev/null)
for option in $(env -i "$launcher" --help | grep -o -- '--[a-z][a-z-]*' | sort -u); do
  grep -q -- "$option" <<<"$rendered" || { echo "the manual page lacks $option"; exit 1; }
done
