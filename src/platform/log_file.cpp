// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/log_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

namespace verrowin {

LogFile::LogFile(const std::filesystem::path& path) {
  std::error_code ignored;
  std::filesystem::create_directories(path.parent_path(), ignored);
  // Whatever stands in the log's place goes first, and the log is made
  // anew: a symlink or a hard link there never sends the output into a
  // file elsewhere. A folder there stays, and there is no log.
  ::unlink(path.c_str());
  m_fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY, 0644);
}

LogFile::~LogFile() {
  if (m_fd >= 0) ::close(m_fd);
}

std::vector<std::string> lastLines(const std::filesystem::path& log, std::size_t count) {
  constexpr off_t readAtMost = off_t{64} * 1024;
  int fd = ::open(log.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) return {};
  struct stat info {};
  std::string bytes;
  if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode)) {
    off_t from = std::max<off_t>(0, info.st_size - readAtMost);
    bytes.resize(static_cast<std::size_t>(info.st_size - from));
    ssize_t got = ::pread(fd, bytes.data(), bytes.size(), from);
    bytes.resize(got > 0 ? static_cast<std::size_t>(got) : 0);
    // A line cut by where the reading began is not shown.
    if (from > 0) bytes.erase(0, bytes.find('\n') + 1);
  }
  ::close(fd);
  std::vector<std::string> lines;
  for (std::size_t start = 0; start < bytes.size();) {
    std::size_t end = std::min(bytes.find('\n', start), bytes.size());
    lines.push_back(bytes.substr(start, end - start));
    start = end + 1;
  }
  if (lines.size() > count) lines.erase(lines.begin(), lines.end() - static_cast<std::ptrdiff_t>(count));
  return lines;
}

}  // namespace verrowin
