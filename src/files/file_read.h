// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <sys/stat.h>

#include <cstddef>
#include <filesystem>
#include <limits>
#include <string>
#include <system_error>

namespace verrowin {

struct FileRead {
  enum class Outcome { Read, Missing, NotRegular, Failed };
  Outcome outcome = Outcome::Failed;
  std::string bytes;
  struct stat info {};
  std::error_code error;  // the system's reason, when Failed
};

// Reads up to `limit` bytes from the start of a regular file. Anything else
// at the path (a folder, a FIFO, a device) is not read, and looking at it
// never blocks.
FileRead readRegularFile(const std::filesystem::path& path,
                         std::size_t limit = std::numeric_limits<std::size_t>::max());

}  // namespace verrowin
