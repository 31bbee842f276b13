#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# `verrowin-launcher --report` prints the report for help with no display
# at all (a platform that cannot start, were a window made), the home
# folder written as "~" in the paths and in the logs' lines.
set -euo pipefail
launcher=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
support=$work/home/.local/share/VerrowinFarrowmile
mkdir -p "$support"
printf 'opened %s/Games/disc\n' "$work/home" >"$support/game.log"
report=$(env -u DISPLAY -u WAYLAND_DISPLAY -u VERROWIN_SAVE_DIR -u XDG_DATA_HOME QT_QPA_PLATFORM=xcb \
  HOME="$work/home" "$launcher" --report)
fail() { echo "report_without_display_test: $1"; echo "$report"; exit 1; }
[ "$(head -n1 <<<"$report")" = "Report for help from the Verrowin launcher." ] || fail "no report"
grep -qx 'file: ~/.local/share/VerrowinFarrowmile/game.log' <<<"$report" || fail "the log's path is not shown with ~"
grep -qx 'opened ~/Games/disc' <<<"$report" || fail "the log's line is not shown with ~"
! grep -qF "$work/home" <<<"$report" || fail "the home folder shows"
echo "report_without_display_test: $(wc -l <<<"$report") lines, home folder masked"
