#include "platform/log_file.h"

#include <fcntl.h>
#include <unistd.h>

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

}  // namespace verrowin
