// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/process_end.h"

#include <poll.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>

namespace verrowin::testing {

bool endsWithin(pid_t pid, std::chrono::milliseconds bound) {
  // A pid descriptor turns readable when its process ends, whoever its
  // parent is.
  const int watched = static_cast<int>(::syscall(SYS_pidfd_open, pid, 0));
  if (watched < 0) return errno == ESRCH;
  pollfd ending{watched, POLLIN, 0};
  int ready = 0;
  while ((ready = ::poll(&ending, 1, static_cast<int>(bound.count()))) < 0 && errno == EINTR) {
  }
  ::close(watched);
  return ready > 0;
}

}  // namespace verrowin::testing
