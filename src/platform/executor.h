// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <system_error>

namespace verrowin {

// The core's one interface to its host. Background work never touches the
// model: it posts one completion to the main thread, which does.
class Executor {
 public:
  Executor() = default;
  // An executor is handed around by reference; a copy would slice it.
  Executor(const Executor&) = delete;
  Executor& operator=(const Executor&) = delete;
  virtual ~Executor() = default;
  // Starts the work on a thread of its own. Under a process or thread limit
  // none may start: the system's reason then, and the work never runs.
  virtual std::error_code runInBackground(std::function<void()> work) = 0;
  virtual void postToMain(std::function<void()> task) = 0;
};

}  // namespace verrowin
