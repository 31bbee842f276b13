// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <optional>

namespace verrowin {

// Our own executable, when the system tells it.
std::optional<std::filesystem::path> executablePath();

// The resources folder: <folder of the executable>/../share/verrowin-launcher
// when it exists (in the build tree and after installation alike).
std::optional<std::filesystem::path> resourcesFolder();

}  // namespace verrowin
