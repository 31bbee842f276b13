#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The Debian package of a build configured as Debian lays out games (the
# deb preset): lintian --pedantic finds no error and no warning, its
# dependencies are computed from the binaries (Qt's libraries among them)
# plus bsdtar's package, and unpacked into a folder, without installing it
# on the machine, its launcher runs and finds its resources folder.
set -euo pipefail
build=$1
here=$(dirname "$0")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

(cd "$build" && cpack -G DEB -B "$work/out" >"$work/cpack.log") || { cat "$work/cpack.log"; exit 1; }
deb=$(ls "$work"/out/verrowin-launcher_*.deb)

lintian --pedantic "$deb" 2>/dev/null | grep '^[EW]: ' >"$work/lintian" || true
maintainer=$(dpkg-deb -f "$deb" Maintainer)
if ! grep -q '<[^<>@ ]*@[^<>@ ]*>$' <<<"$maintainer"; then
  # Configured without VERROWIN_MAINTAINER: the package names no address,
  # since none is ours to invent. Its Maintainer field, and the changelog's
  # trailer that must carry the same contact, are then malformed; these
  # tags, and only these, are let through.
  grep -v -e ': malformed-contact Maintainer ' \
    -e ': syntax-error-in-debian-changelog "badly formatted trailer line" ' \
    -e ': syntax-error-in-debian-changelog "found eof where expected more change data or trailer" ' \
    "$work/lintian" >"$work/left" || true
  mv "$work/left" "$work/lintian"
fi
[ ! -s "$work/lintian" ] || { echo "lintian:"; cat "$work/lintian"; exit 1; }

[ "$(dpkg-deb -f "$deb" Section)" = games ] || { echo "not in section games"; exit 1; }
depends=$(dpkg-deb -f "$deb" Depends)
for needed in libarchive-tools libmount1 libqt6widgets6 libqt6gui6 libicu libc6; do
  grep -q "$needed" <<<"$depends" || { echo "Depends lacks $needed: $depends"; exit 1; }
done
recommends=$(dpkg-deb -f "$deb" Recommends)
for wanted in xdg-utils qt6-wayland; do
  grep -q "$wanted" <<<"$recommends" || { echo "Recommends lacks $wanted: $recommends"; exit 1; }
done

dpkg-deb -x "$deb" "$work/root"
usr="$work/root/usr"
[ -f "$usr/share/applications/org.verrowin.launcher.desktop" ]
[ -f "$usr/share/icons/hicolor/512x512/apps/org.verrowin.launcher.png" ]
grep -qx 'License: GPL-3+' "$usr/share/doc/verrowin-launcher/copyright"
# The changelog is NEWS as a Debian changelog, at the package's version.
version=$(zcat "$usr/share/doc/verrowin-launcher/changelog.gz" | dpkg-parsechangelog -l - -S Version 2>/dev/null)
[ "$version" = "$(dpkg-deb -f "$deb" Version)" ] || { echo "changelog at $version"; exit 1; }
"$here/manual_page_check.sh" "$usr/share/man/man6/verrowin-launcher.6.gz" "$usr/games/verrowin-launcher"
"$here/snapshot_in_tree.sh" "$usr/games/verrowin-launcher" "$usr/share/games/verrowin-launcher"
# And from the build tree, in the same relation.
"$here/snapshot_in_tree.sh" "$build/games/verrowin-launcher" "$build/share/games/verrowin-launcher"
