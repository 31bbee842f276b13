#pragma once

#include <filesystem>
#include <optional>

#include "platform/child_process.h"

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

// Runs the child and waits for it (off the main thread) with its output
// and errors in the log, or in the null device without one. The log is
// made, and emptied, before the start: a child that cannot start leaves an
// empty log behind rather than an older one.
ExitStatus runLogged(ChildSpec command, const std::optional<std::filesystem::path>& log);

}  // namespace verrowin
