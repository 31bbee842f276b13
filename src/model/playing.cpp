// SPDX-License-Identifier: GPL-3.0-or-later
#include <cstring>

#include "files/paths.h"
#include "model/folder_busy.h"
#include "model/launcher_model.h"
#include "platform/folder_lock.h"
#include "platform/log_file.h"

namespace verrowin {
namespace {

namespace fs = std::filesystem;

fs::path gameLog() { return Paths::support() / "game.log"; }

// The signal's own description, in English whatever the locale: the
// status's arguments stay as the model gives them.
std::string signalDescription(int number) {
#if defined(__GLIBC__)
  if (const char* description = sigdescr_np(number)) return description;
#endif
  // Elsewhere than glibc only, and on the main thread.
  const char* description = ::strsignal(number);  // NOLINT(concurrency-mt-unsafe)
  return description ? description : "unknown signal";
}

Status unexpectedEnd(ChildEnd end) {
  if (end.bySignal)
    return Status::failure(MODEL_TEXT("Status", "The game stopped unexpectedly (signal %1, %2)."),
                           {std::to_string(end.status), signalDescription(end.status)});
  return Status::failure(MODEL_TEXT("Status", "The game stopped unexpectedly (code %1)."),
                         {std::to_string(end.status)});
}

Status cannotFollowTheGame() {
  return Status::failure(MODEL_TEXT("Status", "The game is running, but the launcher cannot follow it: %1"));
}

}  // namespace

bool LauncherModel::canPlay(bool discIsValid) const {
  // The engine's answer counts only for the disc it was given.
  return discIsValid && m_engineMatches == true && m_engineCheckedFor == discPath() && idle() && Paths::engine(m_kit);
}

void LauncherModel::play() {
  std::optional<fs::path> engine = Paths::engine(m_kit);
  if (!engine) {
    setStatus(Status::failure(MODEL_TEXT("Status", "The game engine is missing from this app.")));
    return;
  }
  // The game keeps the folder's lock for as long as it runs, so that no
  // launcher builds, unpacks or plays under it.
  FolderLock::Attempt attempt = FolderLock::take(Paths::support(), FolderWork::Playing);
  if (!attempt.lock) {
    setStatus(folderBusy(attempt));
    return;
  }
  // Written by the game itself, since it outlives the launcher.
  LogFile log(gameLog());
  ChildSpec command;
  command.executable = *engine;
  command.arguments = {discPath()};
  command.workingDirectory = fs::path(discPath());
  command.standardOutput = command.standardError = ChildStream::into(log.descriptor());
  command.lock = attempt.lock->descriptor();
  // The game is the user's, not ours: quitting the launcher, or a hang-up
  // of the terminal it was started from, must not end it.
  command.ownSession = true;
  Spawned spawned = spawnChild(command);
  if (spawned.error) {
    setStatus(Status::failure(MODEL_TEXT("Status", "Could not start the game: %1"), {spawned.error.message()}));
    return;
  }
  setFailureLog(std::nullopt, {});
  setPlaying(true);
  setStatus(Status::progress(MODEL_TEXT("Status", "Playing\u2026")));
  // The game then runs unwatched; its lock still keeps a second one away.
  const bool watched = inBackground(
      [this, pid = spawned.pid]() -> std::function<void()> {
        ChildEnd end = waitForChildEnd(pid);
        std::vector<std::string> tail;
        if (end.bySignal || end.status != 0) tail = lastLines(gameLog(), failureLogTailLines);
        return [this, end, tail = std::move(tail)] { gameEnded(end, tail); };
      },
      cannotFollowTheGame());
  if (!watched) setPlaying(false);
}

void LauncherModel::watchForeignGame() {
  // Another launcher's game: shown as playing until it ends, so that no
  // second engine starts on the same saves.
  if (FolderLock::holder(Paths::support()) != FolderWork::Playing) return;
  setPlaying(true);
  setStatus(Status::progress(MODEL_TEXT("Status", "Playing\u2026")));
  const bool watched = inBackground(
      [folder = Paths::support(), this]() -> std::function<void()> {
        FolderLock::waitUntilFree(folder);
        return [this] { gameEnded({0, false}, {}); };
      },
      cannotFollowTheGame());
  if (!watched) setPlaying(false);
}

void LauncherModel::gameEnded(ChildEnd end, std::vector<std::string> logTail) {
  setPlaying(false);
  reload();
  if (end.bySignal || end.status != 0) {
    setFailureLog(gameLog(), std::move(logTail));
    setStatus(unexpectedEnd(end));
  } else {
    setStatus(Status());
  }
  if (m_buildAfterGame) {
    m_buildAfterGame = false;
    checkEngine(true);
  }
}

}  // namespace verrowin
