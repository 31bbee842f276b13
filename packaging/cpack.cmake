# SPDX-License-Identifier: GPL-3.0-or-later
# `cpack -G DEB` in the build folder makes the Debian package. Its library
# dependencies are computed from the installed binaries by dpkg-shlibdeps;
# only what no binary links to is named by hand: bsdtar for unpacking disc
# images, and Qt's platform plugins, without which no window opens.

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME verrowin-launcher)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Launcher for a native build of the 1996 adventure game")
set(CPACK_PACKAGE_DESCRIPTION
    "Takes in your own disc of the game (a folder, an ISO image or a ZIP\n\
holding one), makes sure an engine built for exactly that disc is present,\n\
keeps the game's settings, lists the saved games and starts the game.")
set(CPACK_PACKAGE_CONTACT "${VERROWIN_PACKAGE_CONTACT}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# libmount1 is opened at run time, so the binaries do not name it.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libarchive-tools, libmount1, qt6-qpa-plugins")
# Qt's own texts (the file chooser's) in German; a handler for Open Folder
# and Open Log; the window native on Wayland.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n, qt6-wayland, xdg-utils")

include(CPack)
