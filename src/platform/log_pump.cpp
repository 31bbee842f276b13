// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/log_pump.h"

#include <unistd.h>

#include <cerrno>
#include <csignal>

#include "platform/capped_file.h"

namespace verrowin {

// Copies standard input in chunks of up to 64 KiB to the capped file; end of input gives status 0,
// a read error other than an interruption gives 1.
int runLogPump(const std::filesystem::path& log) {
  std::signal(SIGHUP, SIG_IGN);
  std::signal(SIGPIPE, SIG_IGN);
  CappedFile file(log);
  char buffer[65536];
  int status = 0;
  for (;;) {
    const ssize_t got = ::read(STDIN_FILENO, buffer, sizeof buffer);
    if (got > 0) {
      file.append({buffer, static_cast<std::size_t>(got)});
    } else if (got == 0 || errno != EINTR) {
      status = got == 0 ? 0 : 1;
      break;
    }
  }
  // Has to come before standard output closes, since that close announces a whole log.
  file.finish();
  ::close(STDOUT_FILENO);
  return status;
}

}  // namespace verrowin
