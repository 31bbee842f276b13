// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <optional>

namespace verrowin {

// The well-known locations. The user's data locations, the kit and the
// engine folder are worked out once, at their first use, and fixed for the
// life of the process; the source tree and the engine are looked up afresh
// at every use, so an engine a build has just put in place is found at once.
struct Paths {
  static const std::filesystem::path& support();
  static const std::filesystem::path& ini();
  static const std::filesystem::path& saves();
  static const std::filesystem::path& screenshots();
  static const std::filesystem::path& disc();
  static const std::filesystem::path& engineDir();

  static const std::optional<std::filesystem::path>& kit();
  static std::optional<std::filesystem::path> sourceRoot();
  static std::optional<std::filesystem::path> engine();
};

}  // namespace verrowin
