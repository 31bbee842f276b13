// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/paths.h"
#include "model/folder_busy.h"
#include "model/launcher_model.h"
#include "platform/folder_lock.h"

namespace verrowin {
namespace {

// What another launcher process is doing in the folder, as its lock's
// record tells: a launcher that still runs, or work a launcher that has
// gone left running.
Status followed(const LockRecord& record) {
  const bool launcherLives = record.holder && (record.scope != thisPidScope() || isRunning(*record.holder));
  switch (record.work) {
    case FolderWork::Playing:
      return Status::progress(MODEL_TEXT("Status", "Playing\u2026"));
    case FolderWork::Unpacking:
      if (launcherLives)
        return Status::progress(MODEL_TEXT("Status", "Another launcher is unpacking a disc into this folder."));
      return Status::progress(MODEL_TEXT("Status", "An unpack started by an earlier launcher is still running\u2026"));
    case FolderWork::Building:
      if (launcherLives)
        return Status::progress(MODEL_TEXT("Status", "Another launcher is building the engine for this folder."));
      return Status::progress(MODEL_TEXT("Status", "A build started by an earlier launcher is still running\u2026"));
    case FolderWork::Unknown:
      break;
  }
  return Status::progress(MODEL_TEXT("Status", "Another launcher is using this folder."));
}

// The processes whose end is the work's end; none when the record cannot
// name them here.
std::vector<ProcessId> processesOf(const LockRecord& record) {
  std::vector<ProcessId> processes;
  if (!record.holder || record.scope != thisPidScope()) return processes;
  processes.push_back(*record.holder);
  if (record.worker) processes.push_back(*record.worker);
  return processes;
}

}  // namespace

bool LauncherModel::followForeignWork(bool keepStatus) {
  std::optional<LockRecord> record = FolderLock::liveHolder(m_locations.support());
  // Work of this very process is another model's, which refuses on its own.
  if (!record || (record->holder && record->scope == thisPidScope() && *record->holder == thisProcess())) return false;
  if (!keepStatus) setStatus(followed(*record));
  watchWork(
      record->work,
      [folder = m_locations.support(), processes = processesOf(*record), work = record->work,
       this]() -> std::function<void()> {
        // The recorded processes rather than the lock, which a stray they
        // left may hold; only a lock that names none is waited for itself.
        if (processes.empty())
          FolderLock::waitUntilFree(folder);
        else
          waitUntilEnded(processes);
        return [this, work] { foreignWorkEnded(work); };
      },
      // A status of its own for the game only: the others' say it already.
      record->work == FolderWork::Playing ? cannotFollowTheGame() : followed(*record));
  return true;
}

void LauncherModel::foreignWorkEnded(FolderWork work) {
  if (work == FolderWork::Playing) {
    gameEnded({0, false}, {});
  } else {
    // The other launcher may have unpacked a disc or built the engine, or
    // been killed and left its unpack's leftovers.
    setStatus(Status());
    if (work == FolderWork::Unpacking) clearUnpackLeftovers();
    rereadDisc();
    checkEngine(false);
  }
  followForeignWork(false);
}

}  // namespace verrowin
