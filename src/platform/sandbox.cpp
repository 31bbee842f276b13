// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/sandbox.h"

namespace verrowin {

// Tests for the marker file without throwing, an error counting as no sandbox, and keeps the
// answer for "/" in a static.
bool sandboxMarked(const std::filesystem::path& root) {
  std::error_code error;
  return std::filesystem::is_regular_file(root / ".flatpak-info", error);
}

bool insideSandbox() {
  static const bool inside = sandboxMarked("/");
  return inside;
}

}  // namespace verrowin
