// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/captured_output.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace verrowin {

// Collects a child's stream in a memory file on Linux, or in a deleted temporary file otherwise,
// and reads it back by offset.
CapturedOutput::CapturedOutput() {
#if defined(__linux__)
  m_fd = ::memfd_create("captured-output", MFD_CLOEXEC);
#endif
  if (m_fd < 0) {
    if (std::FILE* file = std::tmpfile()) {
      // fclose() closes the stream's own descriptor, so a close-on-exec duplicate keeps the file
      // alive.
      m_fd = ::fcntl(fileno(file), F_DUPFD_CLOEXEC, 0);
      std::fclose(file);
    }
  }
}

CapturedOutput::~CapturedOutput() {
  if (m_fd >= 0) ::close(m_fd);
}

std::string CapturedOutput::text(std::size_t limit) const {
  std::string bytes;
  if (m_fd < 0) return bytes;
  char buffer[65536];
  while (bytes.size() < limit) {
    // pread leaves alone the file offset that the child's duplicate shares.
    ssize_t got = ::pread(m_fd, buffer, sizeof buffer, static_cast<off_t>(bytes.size()));
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;
    bytes.append(buffer, static_cast<std::size_t>(got));
  }
  // The last read may overshoot the limit.
  if (bytes.size() > limit) bytes.resize(limit);
  return bytes;
}

}  // namespace verrowin
