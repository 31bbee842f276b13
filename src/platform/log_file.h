#pragma once

#include <filesystem>
#include <optional>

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

}  // namespace verrowin
