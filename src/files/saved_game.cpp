// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/saved_game.h"

#include <algorithm>
#include <optional>
#include <string_view>

#include "files/file_read.h"
#include "files/paths.h"
#include "files/text.h"

namespace verrowin {
namespace {

constexpr std::size_t headerSize = 242;
constexpr std::size_t nameSize = 15;

std::chrono::system_clock::time_point modificationTime(const struct stat& info) {
  using namespace std::chrono;
#if defined(__APPLE__)
  const timespec& time = info.st_mtimespec;
#else
  const timespec& time = info.st_mtim;
#endif
  return system_clock::time_point(
      duration_cast<system_clock::duration>(seconds(time.tv_sec) + nanoseconds(time.tv_nsec)));
}

std::optional<SavedGame> readSlot(std::int64_t slot) {
  FileRead read = readRegularFile(Paths::saves() / (std::to_string(slot) + ".sav"), headerSize);
  if (read.outcome != FileRead::Outcome::Read || read.bytes.size() < headerSize) return std::nullopt;
  const std::string& bytes = read.bytes;
  if (bytes[240] != 0 || bytes[241] != 0 || bytes[0] == 0) return std::nullopt;
  std::string_view field(bytes.data(), nameSize);
  std::string_view name = field.substr(0, field.find('\0'));
  return SavedGame{slot, repairedUtf8(name), modificationTime(read.info)};
}

}  // namespace

std::vector<SavedGame> SavedGame::all() {
  std::vector<SavedGame> saves;
  for (std::int64_t slot = 0; slot <= 9; ++slot) {
    if (std::optional<SavedGame> save = readSlot(slot)) saves.push_back(std::move(*save));
  }
  std::stable_sort(saves.begin(), saves.end(),
                   [](const SavedGame& a, const SavedGame& b) { return a.saved > b.saved; });
  return saves;
}

}  // namespace verrowin
