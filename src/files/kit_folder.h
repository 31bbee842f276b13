// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace verrowin {

// The Python interpreter a build kit brings.
inline std::filesystem::path kitInterpreter(const std::filesystem::path& kit) {
  return kit / "python" / "bin" / "python3";
}

// The first part of a build kit's layout that the folder lacks, as a path
// inside it ("kit.json", "python/bin/python3", "verrowin_kit.py"), or none
// when the folder has them all.
std::optional<std::string> missingKitPart(const std::filesystem::path& folder);

}  // namespace verrowin
