// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace verrowin {

// One saved game, as the engine wrote it into a save slot.
struct SavedGame {
  std::int64_t slot = 0;
  std::string name;  // UTF-8, ill-formed bytes replaced by U+FFFD
  // The file's modification time; beyond the clock's range, its nearest end.
  std::chrono::system_clock::time_point saved;

  std::int64_t id() const { return slot; }

  // The saves in the ten slots of Paths::saves(), newest first by the files'
  // own times. Never lists the folder and never reads more than the first
  // 242 bytes of a slot.
  static std::vector<SavedGame> all();
  // The same for the slots in another folder (a backup of them).
  static std::vector<SavedGame> in(const std::filesystem::path& folder);

  bool operator==(const SavedGame&) const = default;
};

}  // namespace verrowin
