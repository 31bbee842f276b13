// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/launcher_model.h"
#include "platform/home.h"

namespace verrowin {

void LauncherModel::reportOpenFailure(const std::filesystem::path& path) {
  // The log link of an earlier failure would sit beside this one.
  setFailureLog(std::nullopt, {});
  // The path, selectable in the status, is where the user can go instead.
  setStatus(
      Status::failure(MODEL_TEXT("Status", "The desktop could not open %1."), {abbreviatingWithTilde(path.string())}));
}

}  // namespace verrowin
