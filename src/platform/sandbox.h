// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>

namespace verrowin {

// Whether the tree at `root` is a Flatpak sandbox's: its runtime marks
// the sandbox's root with the file .flatpak-info.
bool sandboxMarked(const std::filesystem::path& root);

// Whether this process runs in such a sandbox; asked once. What differs in
// one takes this as a parameter, so that tests try both ways.
bool insideSandbox();

}  // namespace verrowin
