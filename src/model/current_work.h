// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <chrono>
#include <functional>
#include <memory>

#include "model/work_progress.h"
#include "platform/cancellation.h"
#include "platform/folder_lock.h"

namespace verrowin {

// The one piece of work under the support folder's lock that the launcher
// does or watches: an unpack, a build or the game.
struct CurrentWork {
  FolderWork kind = FolderWork::Unknown;
  // Ours until the work's completion; none for work another process holds.
  std::shared_ptr<FolderLock> lock;
  // Set for work the user can cancel: an unpack or a build of ours.
  std::shared_ptr<Cancellation> cancellation;
  WorkProgress progress;
};

// What a job started by LauncherModel::startWork gets: usable from the
// main thread and the background one alike.
class WorkHandle {
 public:
  WorkHandle(int lock, std::shared_ptr<Cancellation> cancellation, std::function<void(WorkProgress)> report)
      : m_lock(lock), m_cancellation(std::move(cancellation)), m_report(std::move(report)) {}

  bool cancelled() const { return m_cancellation && m_cancellation->cancelled(); }
  // For a ChildWatch, so that a cancel ends the child.
  const Cancellation* cancellation() const { return m_cancellation.get(); }
  // The locked descriptor, for the children doing the work (ChildSpec::lock);
  // it stays open for as long as the job runs.
  int lock() const { return m_lock; }
  // Posted to the main thread, for as long as this work is the one under way,
  // with the time the work has taken so far.
  void report(WorkProgress progress) const {
    progress.elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - m_started);
    m_report(std::move(progress));
  }

 private:
  using Clock = std::chrono::steady_clock;
  int m_lock = -1;
  std::shared_ptr<Cancellation> m_cancellation;
  std::function<void(WorkProgress)> m_report;
  Clock::time_point m_started = Clock::now();
};

}  // namespace verrowin
