// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/paths.h"
#include "model/launcher_model.h"

namespace verrowin {

bool LauncherModel::canPlay(bool discIsValid) const {
  return discIsValid && m_engineMatches == true && !m_busy && !m_building && !m_playing && Paths::engine();
}

void LauncherModel::play() {
  std::optional<std::filesystem::path> engine = Paths::engine();
  if (!engine) {
    setStatus(Status::failure(MODEL_TEXT("Status", "The game engine is missing from this app.")));
    return;
  }
  ChildSpec command;
  command.executable = *engine;
  command.arguments = {discPath()};
  command.workingDirectory = std::filesystem::path(discPath());
  // The game is the user's, not ours: quitting the launcher, or a hang-up
  // of the terminal it was started from, must not end it.
  command.ownSession = true;
  Spawned spawned = spawnChild(command);
  if (spawned.error) {
    setStatus(Status::failure(MODEL_TEXT("Status", "Could not start the game: %1"), {spawned.error.message()}));
    return;
  }
  setPlaying(true);
  setStatus(Status::progress(MODEL_TEXT("Status", "Playing\u2026")));
  inBackground([this, pid = spawned.pid]() -> std::function<void()> {
    ExitStatus status = waitForChild(pid);
    return [this, status] { gameEnded(status); };
  });
}

void LauncherModel::gameEnded(ExitStatus status) {
  setPlaying(false);
  reload();
  setStatus(status == 0 ? Status()
                        : Status::failure(MODEL_TEXT("Status", "The game stopped unexpectedly (code %1)."),
                                          {std::to_string(status)}));
}

}  // namespace verrowin
