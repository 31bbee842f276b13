// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <mutex>

#include "platform/executor.h"

namespace verrowin {

// Background work on detached threads; completions through the event loop
// of the thread the receiver lives in. A background thread may still run
// (a build can take minutes) when the application quits: posting then drops
// the task instead of reaching for a gone event loop.
class QtExecutor final : public Executor {
 public:
  // The receiver lives on the main thread; its event loop runs the tasks.
  explicit QtExecutor(QObject* receiver);
  ~QtExecutor() override;
  QtExecutor(const QtExecutor&) = delete;
  QtExecutor& operator=(const QtExecutor&) = delete;

  // The executor of the application, made at first use and never destroyed,
  // since detached threads may call it while the process exits.
  static QtExecutor& forApplication();

  std::error_code runInBackground(std::function<void()> work) override;
  void postToMain(std::function<void()> task) override;

 private:
  void detach();

  std::mutex m_mutex;
  QObject* m_receiver;  // null once it is destroyed
  QMetaObject::Connection m_watch;
};

}  // namespace verrowin
