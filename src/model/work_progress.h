// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

namespace verrowin {

// What the work under way, an unpack or a build, has done so far.
struct WorkProgress {
  // Unpacking: bytes written of bytes to write, when they can be measured.
  std::optional<std::uint64_t> bytesDone;
  std::optional<std::uint64_t> bytesTotal;
  // Building: the log's latest stage line ("[2/5] …"), else its latest line.
  std::string latestLine;
  // The time the work has taken when this was measured.
  std::chrono::milliseconds elapsed{0};
  // Building: how long the last build took, once there was one.
  std::optional<std::chrono::seconds> estimate;
  // Unpacking: every byte is in, and what is left is checking the unpacked
  // disc and putting it in place.
  bool finishing = false;

  bool operator==(const WorkProgress&) const = default;
};

}  // namespace verrowin
