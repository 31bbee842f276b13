// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "model/launcher_model.h"

namespace verrowin {

// What the window shows of the model's long work, set as the model sets
// it: the work's cancellation, its progress, a failure's log.
struct LauncherModelTestAccess {
  static std::shared_ptr<Cancellation> startWork(LauncherModel& model) { return model.startCancellableWork(); }
  static void endWork(LauncherModel& model) { model.endCancellableWork(); }
  static void setProgress(LauncherModel& model, WorkProgress progress) { model.setProgress(std::move(progress)); }
  static void setFailureLog(LauncherModel& model, std::filesystem::path log, std::vector<std::string> tail) {
    model.setFailureLog(std::move(log), std::move(tail));
  }
};

}  // namespace verrowin
