// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/file_read.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace verrowin {
namespace {

std::error_code lastError() { return {errno, std::generic_category()}; }

}  // namespace

FileRead readRegularFile(const std::filesystem::path& path, std::size_t limit) {
  FileRead result;
  // Without O_NONBLOCK, opening a FIFO that has no writer would wait for one; O_NOCTTY keeps a
  // terminal from becoming the controlling one.
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) {
    result.outcome = errno == ENOENT ? FileRead::Outcome::Missing : FileRead::Outcome::Failed;
    result.error = lastError();
    return result;
  }
  if (fstat(fd, &result.info) != 0) {
    result.error = lastError();
    ::close(fd);
    return result;
  }
  // Checked on the open descriptor, so the file judged here is the one read below.
  if (!S_ISREG(result.info.st_mode)) {
    ::close(fd);
    result.outcome = FileRead::Outcome::NotRegular;
    return result;
  }
  // Only a hint for the reservation: the loop goes on to the end of the file or the limit,
  // whatever size was reported.
  std::size_t expected = static_cast<std::size_t>(result.info.st_size);
  result.bytes.reserve(expected < limit ? expected : limit);
  char buffer[65536];
  while (result.bytes.size() < limit) {
    std::size_t wanted = std::min(sizeof buffer, limit - result.bytes.size());
    ssize_t got = ::read(fd, buffer, wanted);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      result.error = lastError();
      ::close(fd);
      // The outcome is still Failed here, and no partial content goes out with it.
      result.bytes.clear();
      return result;
    }
    if (got == 0) break;
    result.bytes.append(buffer, static_cast<std::size_t>(got));
  }
  ::close(fd);
  result.outcome = FileRead::Outcome::Read;
  return result;
}

}  // namespace verrowin
