// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <chrono>
#include <filesystem>
#include <optional>

namespace verrowin {

// How long the last kit build took, for the next build's estimate. It is
// kept in a small file of the launcher's own in the support folder: not in
// the settings file, which the engine shares, nor in the kit's engine
// folder.
std::optional<std::chrono::seconds> lastBuildDuration(const std::filesystem::path& support);
void rememberBuildDuration(const std::filesystem::path& support, std::chrono::seconds duration);

}  // namespace verrowin
