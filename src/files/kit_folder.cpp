// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/kit_folder.h"

#include <unistd.h>

namespace verrowin {

// Checks the parts in a fixed order and returns at the first gap, so only one is named at a time;
// a part that cannot be examined counts as lacking.
std::optional<std::string> missingKitPart(const std::filesystem::path& folder) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(folder / "kit.json", error)) return "kit.json";
  const std::filesystem::path interpreter = kitInterpreter(folder);
  // An interpreter this process may not execute counts as lacking too.
  if (!std::filesystem::is_regular_file(interpreter, error) || ::access(interpreter.c_str(), X_OK) != 0)
    return "python/bin/python3";
  if (!std::filesystem::is_regular_file(folder / "verrowin_kit.py", error)) return "verrowin_kit.py";
  return std::nullopt;
}

}  // namespace verrowin
