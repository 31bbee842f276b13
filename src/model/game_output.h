// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <optional>

#include "platform/log_file.h"

namespace verrowin {

// Where the game's output goes: into a log pump of ours (`pump
// --log-pump LOG`), which caps the log and outlives the launcher, in a
// session of its own and without the folder's lock; or, when the pump
// cannot start, straight into the log file, uncapped.
class GameOutput {
 public:
  GameOutput(const std::filesystem::path& log, const std::optional<std::filesystem::path>& pump);
  ~GameOutput();
  GameOutput(const GameOutput&) = delete;
  GameOutput& operator=(const GameOutput&) = delete;

  // Where the game writes, both its streams.
  int descriptor() const;
  // The pump's process, for reaping, when there is one.
  std::optional<pid_t> pump() const { return m_pump; }

  // Once the game has started: from then on the game (and what it starts)
  // is the pipe's only writer, so the pump ends with them.
  void gameStarted();
  // Off the main thread, once the game has ended: until the pump has
  // written the log whole, or at most `limit`, since a process the game
  // left behind may keep the pipe open.
  void waitUntilWritten(std::chrono::milliseconds limit) const;

 private:
  bool startPump(const std::filesystem::path& log, const std::filesystem::path& pump);

  std::optional<LogFile> m_file;
  std::optional<pid_t> m_pump;
  int m_gameEnd = -1;  // the pipe's write end, until the game has it
  int m_written = -1;  // hangs up when the pump is done
};

}  // namespace verrowin
