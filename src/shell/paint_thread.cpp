// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/paint_thread.h"

#include <QThreadPool>
#include <mutex>
#include <system_error>
#include <thread>

namespace verrowin {
namespace {

bool threadStarts() {
  try {
    std::thread([] {}).join();
  } catch (const std::system_error&) {
    return false;
  }
  return true;
}

}  // namespace

void keepOnePaintThread() {
  static std::once_flag once;
  std::call_once(once, [] {
    // The launcher's own background work runs on threads of its own; only
    // Qt's painting uses this pool.
    QThreadPool* pool = QThreadPool::globalInstance();
    pool->setMaxThreadCount(1);
    pool->setExpiryTimeout(-1);
    // A start that fails would leave the pool counting a thread that never
    // runs, and quitting would wait for it. Without one now, the pool makes
    // its thread at the first large fill, as it would have anyway.
    if (threadStarts()) pool->start([] {});
  });
}

}  // namespace verrowin
