// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <optional>

#include "platform/child_process.h"

namespace verrowin {

// The one log a build writes: its folder made, the file emptied, open for
// writing. When any of that fails the log is simply absent (descriptor -1)
// and the child's output goes to the null device instead.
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

// Runs the child and waits for it (off the main thread) with its output
// and errors in the log, or in the null device without one. The log is
// made, and emptied, before the start: a child that cannot start leaves an
// empty log behind rather than an older one.
ExitStatus runLogged(ChildSpec command, const std::optional<std::filesystem::path>& log);

}  // namespace verrowin
