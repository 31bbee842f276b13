// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/cancellation.h"

#include <sys/eventfd.h>
#include <unistd.h>

#include <cstdint>

namespace verrowin {

// Pairs an atomic flag with an eventfd that wakes a poll() on it.
Cancellation::Cancellation() : m_fd(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {}

Cancellation::~Cancellation() {
  if (m_fd >= 0) ::close(m_fd);
}

void Cancellation::cancel() {
  // Set before the write, so a woken waiter already finds the flag set.
  m_cancelled.store(true);
  std::uint64_t one = 1;
  if (m_fd >= 0) (void)!::write(m_fd, &one, sizeof one);
}

}  // namespace verrowin
