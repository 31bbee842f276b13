// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <optional>

namespace verrowin {

// Our own executable, when the system tells it.
std::optional<std::filesystem::path> executablePath();

// Where the resources folder belongs: from the executable's folder, the way
// from the install's executables to its data, as configured
// (../share/verrowin-launcher; ../share/games/verrowin-launcher in Debian's
// layout of games), in the build tree and after installation alike.
std::optional<std::filesystem::path> resourcesPlace();

// The resources folder, when it exists.
std::optional<std::filesystem::path> resourcesFolder();

}  // namespace verrowin
