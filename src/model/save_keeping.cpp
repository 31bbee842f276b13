// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/save_keeping.h"

#include "files/save_backups.h"
#include "model/folder_busy.h"
#include "model/launcher_model.h"
#include "platform/folder_lock.h"

namespace verrowin {

// Backs up the saves as a game starts and puts an earlier backup in their place on request. The
// backup runs inside the work that play() starts, under the lock that work already holds, whereas
// restoreSaves has to be idle and take the lock itself. An error ends up in the status that is
// returned or set.
Status backUpSavesForGame(const Locations& locations) {
  const BackupOutcome backup = backUpSaves(locations, std::chrono::system_clock::now());
  if (backup.error)
    return Status::failure(MODEL_TEXT("Status", "Playing\u2026  \u00b7  Saves not backed up: %1"),
                           {backup.error.message()});
  return Status::progress(MODEL_TEXT("Status", "Playing\u2026"));
}

std::vector<SaveBackup> LauncherModel::saveBackups() const { return listSaveBackups(m_locations); }

void LauncherModel::restoreSaves(const std::string& backup) {
  if (!idle()) {
    setStatus(Status::failure(MODEL_TEXT("Status", "Earlier saves cannot be restored while the game runs.")));
    return;
  }
  // A game of another launcher holds the lock too.
  FolderLock::Attempt attempt = FolderLock::take(m_locations.support(), FolderWork::Unknown);
  if (!attempt.lock) {
    setStatus(folderBusy(attempt));
    return;
  }
  const std::error_code error = restoreSaveBackup(m_locations, backup, std::chrono::system_clock::now());
  // Read again before the error is looked at, so that the model shows the saves as they are on
  // disk after a failed restore too.
  setSaves(SavedGame::in(m_locations.saves()));
  if (error)
    setStatus(Status::failure(MODEL_TEXT("Status", "Could not restore the saves: %1"), {error.message()}));
  else
    setStatus(
        Status::quiet(MODEL_TEXT("Status", "Earlier saves restored. The saves they replaced were backed up first.")));
}

}  // namespace verrowin
