#pragma once

#include <filesystem>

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

}  // namespace verrowin
