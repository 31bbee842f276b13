// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/kit_folder.h"
#include "files/launcher_state.h"
#include "model/launcher_model.h"

namespace verrowin {

void LauncherModel::useKitFolder(const std::filesystem::path& folder) {
  if (std::optional<std::string> missing = missingKitPart(folder)) {
    setStatus(Status::failure(MODEL_TEXT("Status", "That folder is not a build kit: it has no %1."), {*missing}));
    return;
  }
  if (std::error_code error = remember(Remembered::KitFolder, folder)) {
    setStatus(Status::failure(MODEL_TEXT("Status", "Could not remember the build kit folder: %1"), {error.message()}));
    return;
  }
  // The kit is fixed for a run, so that no work under way changes hands.
  setStatus(
      Status::quiet(MODEL_TEXT("Status", "Build kit folder remembered: it is used from the launcher's next start.")));
}

}  // namespace verrowin
