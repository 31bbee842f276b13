// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <optional>

namespace verrowin {

// The system programs the model starts, and the mount table it reads, in
// one place so that tests can point it at stand-ins.
struct SystemTools {
  std::filesystem::path bsdtar = "/usr/bin/bsdtar";
  std::filesystem::path chmod = "/bin/chmod";
  std::filesystem::path make = "/usr/bin/make";
  std::filesystem::path mountTable = "/proc/self/mountinfo";
  // A program with the launcher's `--log-pump LOGFILE` mode, which caps the
  // game's log; without one the game writes its log directly.
  std::optional<std::filesystem::path> logPump;
};

}  // namespace verrowin
