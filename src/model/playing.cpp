// SPDX-License-Identifier: GPL-3.0-or-later
#include <cstring>

#include "files/paths.h"
#include "model/folder_busy.h"
#include "model/game_output.h"
#include "model/launcher_model.h"
#include "model/save_keeping.h"
#include "platform/folder_lock.h"

namespace verrowin {
namespace {

namespace fs = std::filesystem;

fs::path gameLog(const Locations& locations) { return locations.support() / "game.log"; }

// How long the game's end waits for its log to be whole, when something the
// game started still writes to it.
constexpr std::chrono::milliseconds gameLogWait{2000};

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

}  // namespace

bool LauncherModel::canPlay(bool discIsValid) const {
  // The engine's answer counts only for the disc it was given.
  return discIsValid && m_engineMatches == true && m_engineCheckedFor == discPath() && idle() &&
         m_locations.engine(m_kit);
}

void LauncherModel::play() {
  std::optional<fs::path> engine = m_locations.engine(m_kit);
  if (!engine) {
    setStatus(Status::failure(MODEL_TEXT("Status", "The game engine is missing from this app.")));
    return;
  }
  // The game keeps the folder's lock for as long as it runs, so that no
  // launcher builds, unpacks or plays under it.
  startWork(
      FolderWork::Playing, Status::progress(MODEL_TEXT("Status", "Playing\u2026")),
      [this, engine = *engine](const WorkHandle& work) -> Background {
        const Status started = backUpSavesForGame(m_locations);
        // Through a pump that outlives the launcher as the game does.
        auto output = std::make_shared<GameOutput>(gameLog(m_locations), m_tools.logPump);
        ChildSpec command;
        command.executable = engine;
        command.arguments = {discPath()};
        command.workingDirectory = fs::path(discPath());
        command.standardOutput = command.standardError = ChildStream::into(output->descriptor());
        command.lock = work.lock();
        // The game is the user's, not ours: quitting the launcher, or a
        // hang-up of the terminal it was started from, must not end it.
        command.ownSession = true;
        Spawned spawned = spawnChild(command);
        output->gameStarted();
        reapLogPump(*output);
        if (spawned.error) {
          setStatus(Status::failure(MODEL_TEXT("Status", "Could not start the game: %1"), {spawned.error.message()}));
          return {};
        }
        // The game's life is the work now: what it leaves behind holding
        // the lock does not keep the folder.
        FolderLock::recordHolder(work.lock(), spawned.pid);
        setFailureLog(std::nullopt, {});
        setStatus(started);
        // When it cannot be followed, the game runs unwatched; its lock
        // still keeps a second one away.
        return [this, pid = spawned.pid, output]() -> std::function<void()> {
          ChildEnd end = waitForChildEnd(pid);
          output->waitUntilWritten(gameLogWait);
          std::vector<std::string> tail;
          if (end.bySignal || end.status != 0) tail = lastLines(gameLog(m_locations), failureLogTailLines);
          return [this, end, tail = std::move(tail)] { gameEnded(end, tail); };
        };
      },
      cannotFollowTheGame());
}

void LauncherModel::reapLogPump(const GameOutput& output) {
  // Whenever it ends, which may be long after the game.
  if (std::optional<pid_t> pump = output.pump()) {
    inBackground(
        [pid = *pump]() -> std::function<void()> {
          waitForChildEnd(pid);
          return [] {};
        },
        cannotFollowTheGame());
  }
}

void LauncherModel::gameEnded(ChildEnd end, std::vector<std::string> logTail) {
  reload();
  if (end.bySignal || end.status != 0) {
    setFailureLog(gameLog(m_locations), std::move(logTail));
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
