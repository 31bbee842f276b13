#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The launcher answers --help and --version on standard output without a
# display to connect to, and a misused command line with one line on
# standard error and status 2, as command-line tools do.
set -euo pipefail
launcher=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# No display of any kind: making the application object would abort.
run() {
  local status=0
  env -i PATH=/usr/bin:/bin HOME="$work" "$@" "$launcher" "${arguments[@]}" >"$work/out" 2>"$work/err" || status=$?
  echo "$status"
}
# A name, the status wanted, what standard output begins with, and how
# many lines standard error holds.
expect() {
  local got
  got=$(run "${environment[@]}")
  [ "$got" = "$2" ] || { echo "$1: status $got, not $2; stderr: $(cat "$work/err")"; exit 1; }
  local first
  first=$(head -n 1 "$work/out")
  [[ "$first" == "$3"* ]] || { echo "$1: stdout: $(cat "$work/out")"; exit 1; }
  [ "$(wc -l <"$work/err")" = "$4" ] || { echo "$1: stderr: $(cat "$work/err")"; exit 1; }
}

environment=()
arguments=(--help); expect help 0 "Usage: verrowin-launcher [OPTION…] [DISC]" 0
arguments=(--version); expect version 0 "verrowin-launcher " 0
arguments=(--verbose /disc); expect "unknown option" 2 "" 1
[ ! -s "$work/out" ] || { echo "a misuse printed on standard output"; exit 1; }
grep -q -- '--verbose' "$work/err"
arguments=(/a /b); expect "two discs" 2 "" 1
environment=(LANG=de_DE.UTF-8)
arguments=(--help); expect "help in German" 0 "Aufruf: verrowin-launcher [OPTION…] [CD]" 0
echo "answered without a display"
