// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/folder_busy.h"

namespace verrowin {

// Words a failed lock attempt for the user, going from the lock file itself through the system's
// error to the work of the holder. The order matters: `busy` is dereferenced only once it is known
// to be set.
Status folderBusy(const FolderLock::Attempt& attempt) {
  if (attempt.notPlainFile)
    return Status::failure(
        MODEL_TEXT("Status", "Could not lock the support folder: launcher.lock there is not a plain file."));
  if (!attempt.busy)
    return Status::failure(MODEL_TEXT("Status", "Could not lock the support folder: %1"), {attempt.error.message()});
  switch (*attempt.busy) {
    case FolderWork::Unpacking:
      return Status::failure(MODEL_TEXT("Status", "Another launcher is unpacking a disc into this folder."));
    case FolderWork::Building:
      return Status::failure(MODEL_TEXT("Status", "Another launcher is building the engine for this folder."));
    case FolderWork::Playing:
      return Status::failure(MODEL_TEXT("Status", "The game is running from this folder; wait until it has ended."));
    // Work that cannot be told leaves the switch for the general wording below.
    case FolderWork::Unknown:
      break;
  }
  return Status::failure(MODEL_TEXT("Status", "Another launcher is using this folder."));
}

// No argument is given for %1 here, so the status is a pattern whose cause is still open.
Status cannotFollowTheGame() {
  return Status::failure(MODEL_TEXT("Status", "The game is running, but the launcher cannot follow it: %1"));
}

}  // namespace verrowin
