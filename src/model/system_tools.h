// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <optional>

#include "platform/tool_lookup.h"

namespace verrowin {

// The system programs the model starts, and the mount table it reads, in
// one place so that tests can point it at stand-ins. A program missing from
// its usual place (as in a sandbox's runtime) is looked for on PATH.
struct SystemTools {
  std::filesystem::path bsdtar = systemTool("/usr/bin/bsdtar");
  std::filesystem::path chmod = systemTool("/bin/chmod");
  std::filesystem::path make = systemTool("/usr/bin/make");
  std::filesystem::path mountTable = "/proc/self/mountinfo";
  // A program with the launcher's `--log-pump LOGFILE` mode, which caps the
  // game's log; without one the game writes its log directly.
  std::optional<std::filesystem::path> logPump;
};

}  // namespace verrowin
