// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <string>

namespace verrowin {

// Where a reader of a log stands: which file (a log is made anew for each
// run, under the same name), how far it has read, and how much it shows.
struct LogPosition {
  dev_t device = 0;
  ino_t inode = 0;
  std::uint64_t end = 0;    // the offset read up to
  std::uint64_t shown = 0;  // the bytes the reader holds
};

// What a read of a log gives: either its text from the start of what is
// shown (`fresh`), or what was added since the last position.
struct LogExcerpt {
  enum class Outcome { Read, Missing, Failed };
  Outcome outcome = Outcome::Failed;
  bool fresh = false;
  std::string text;           // well-formed UTF-8; a NUL shows as U+2400
  std::uint64_t leftOut = 0;  // the bytes before the text that are not read
  LogPosition position;       // where the next read starts
};

// At most this much of a log is shown: its end, where a failure is told.
constexpr std::uint64_t logShownLimit = std::uint64_t{4} << 20;

// Reads the log on from `after`: only what was added, while the same file
// has grown and what is shown stays within `limit`; else its last `limit`
// bytes, from the first line that starts within them. A character cut off
// at the end, as a writer may leave it, waits for the next read.
LogExcerpt readLog(const std::filesystem::path& path, const LogPosition& after = {},
                   std::uint64_t limit = logShownLimit);

}  // namespace verrowin
