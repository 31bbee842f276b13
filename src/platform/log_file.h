// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

namespace verrowin {

// One log, open for writing: its folder made, whatever stood at its path
// removed and the file created anew. When any of that fails the log is
// simply absent (descriptor -1) and the output goes to the null device.
class LogFile {
 public:
  explicit LogFile(const std::filesystem::path& path);
  ~LogFile();
  LogFile(const LogFile&) = delete;
  LogFile& operator=(const LogFile&) = delete;

  int descriptor() const { return m_fd; }

 private:
  int m_fd = -1;
};

// The last lines of a log, oldest first, for a failure's report; none when
// it cannot be read. Only the log's end is read, however long it is.
std::vector<std::string> lastLines(const std::filesystem::path& log, std::size_t count);

}  // namespace verrowin
