// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <atomic>

namespace verrowin {

// Shared between the main thread, which asks for the end of some work, and
// the background thread waiting for that work's child: cancel() only
// signals, and the waiter ends the child (see ChildWatch).
class Cancellation {
 public:
  Cancellation();
  ~Cancellation();
  Cancellation(const Cancellation&) = delete;
  Cancellation& operator=(const Cancellation&) = delete;

  // Any thread; never blocks.
  void cancel();
  bool cancelled() const { return m_cancelled.load(); }

  // Becomes readable once cancelled, for a waiter's poll().
  int wakeDescriptor() const { return m_fd; }

 private:
  std::atomic<bool> m_cancelled{false};
  int m_fd = -1;
};

}  // namespace verrowin
