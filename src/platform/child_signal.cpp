// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/child_signal.h"

#include <csignal>

namespace verrowin {

void restoreChildSignal() {
  // SA_NOCLDWAIT reaps just the same; a plain handler of the host's own
  // stays.
  struct sigaction current {};
  if (::sigaction(SIGCHLD, nullptr, &current) != 0) return;
  if (current.sa_handler == SIG_IGN || (current.sa_flags & SA_NOCLDWAIT)) std::signal(SIGCHLD, SIG_DFL);
}

}  // namespace verrowin
