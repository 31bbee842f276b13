// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>

namespace verrowin {

// Asks the desktop to show a file or folder in the program it has for it.
// False when the desktop could not (no opener installed, none started);
// from then on desktopOpensFiles() says so, and offers that rely on the
// desktop are withdrawn.
bool openOnDesktop(const std::filesystem::path& path);
bool desktopOpensFiles();

}  // namespace verrowin
