// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>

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
  virtual void runInBackground(std::function<void()> work) = 0;
  virtual void postToMain(std::function<void()> task) = 0;
};

}  // namespace verrowin
