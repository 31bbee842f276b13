// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "files/paths.h"
#include "files/saved_game.h"

namespace verrowin {

// One backup of the save slots: a folder in "save-backups" of the support
// folder, named after the UTC time it was made ("20261220T101503Z", with
// "-2", "-3"… when that name was taken), holding a marker file that says
// the launcher made it.
struct SaveBackup {
  std::string name;
  std::chrono::system_clock::time_point made;
  // As the saves list shows them, newest first.
  std::vector<SavedGame> saves;
};

// The folder holding the backups.
std::filesystem::path saveBackupsFolder(const Locations& locations);

struct BackupOutcome {
  std::error_code error;
  // The backup that now holds the current saves: the one just made, or the
  // newest when it was identical already; none when no slot exists.
  std::optional<std::string> holder;
};

// Copies the save slots that exist into a new backup, whole or not at all
// (a temporary folder renamed into place), each copy with its file's
// modification time, unless the newest backup holds the same. Then removes
// the backups beyond the newest 30 that are more than 7 days old, and only
// folders with the marker. The caller holds the support folder's lock.
BackupOutcome backUpSaves(const Locations& locations, std::chrono::system_clock::time_point now);

// The backups the launcher made, newest first.
std::vector<SaveBackup> listSaveBackups(const Locations& locations);

// Backs up the current saves, then puts the slots of the backup `name` in
// place, each written to a temporary name and renamed, with its time; a
// slot the backup lacks is moved into the backup just made. At any moment
// each slot is either the old file or the restored one. The caller holds
// the support folder's lock.
std::error_code restoreSaveBackup(const Locations& locations, const std::string& name,
                                  std::chrono::system_clock::time_point now);

}  // namespace verrowin
