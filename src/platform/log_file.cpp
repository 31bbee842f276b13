// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/log_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace verrowin {

LogFile::LogFile(const std::filesystem::path& path) {
  std::error_code ignored;
  std::filesystem::create_directories(path.parent_path(), ignored);
  // O_NONBLOCK so that a FIFO in the log's place fails at once instead of
  // waiting for a reader; anything but a regular file is not a log.
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NONBLOCK | O_NOCTTY, 0644);
  if (fd < 0) return;
  struct stat info {};
  if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    return;
  }
  fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  m_fd = fd;
}

LogFile::~LogFile() {
  if (m_fd >= 0) ::close(m_fd);
}

ExitStatus runLogged(ChildSpec command, const std::optional<std::filesystem::path>& log) {
  std::optional<LogFile> file;
  if (log) file.emplace(*log);
  command.standardOutput = file ? ChildStream::into(file->descriptor()) : ChildStream::nullDevice();
  command.standardError = command.standardOutput;
  return runChild(command).status;
}

}  // namespace verrowin
