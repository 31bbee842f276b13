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

const timespec& modificationTime(const struct stat& info) {
#if defined(__APPLE__)
  return info.st_mtimespec;
#else
  return info.st_mtim;
#endif
}

// The clock holds about 292 years each side of 1970 in nanoseconds (on
// Linux), far less than a file time can say: in 128 bits nothing overflows,
// and a time beyond the clock shows as its nearest end.
std::chrono::system_clock::time_point shownTime(timespec time) {
  using Clock = std::chrono::system_clock;
  using Period = Clock::period;
  const __int128 ticks =
      static_cast<__int128>(time.tv_sec) * Period::den / Period::num +
      static_cast<__int128>(time.tv_nsec) * Period::den / (static_cast<__int128>(Period::num) * 1'000'000'000);
  const Clock::rep last = Clock::duration::max().count();
  const Clock::rep first = Clock::duration::min().count();
  if (ticks > last) return Clock::time_point::max();
  if (ticks < first) return Clock::time_point::min();
  return Clock::time_point(Clock::duration(static_cast<Clock::rep>(ticks)));
}

// A save as found, with its file's own time, which orders the list.
struct FoundSave {
  SavedGame save;
  timespec time;

  bool newerThan(const FoundSave& other) const {
    return std::pair(time.tv_sec, time.tv_nsec) > std::pair(other.time.tv_sec, other.time.tv_nsec);
  }
};

std::optional<FoundSave> readSlot(const std::filesystem::path& folder, std::int64_t slot) {
  FileRead read = readRegularFile(folder / (std::to_string(slot) + ".sav"), headerSize);
  if (read.outcome != FileRead::Outcome::Read || read.bytes.size() < headerSize) return std::nullopt;
  const std::string& bytes = read.bytes;
  if (bytes[240] != 0 || bytes[241] != 0 || bytes[0] == 0) return std::nullopt;
  std::string_view field(bytes.data(), nameSize);
  std::string_view name = field.substr(0, field.find('\0'));
  const timespec& time = modificationTime(read.info);
  return FoundSave{{slot, repairedUtf8(name), shownTime(time)}, time};
}

}  // namespace

std::vector<SavedGame> SavedGame::all() { return in(Paths::saves()); }

std::vector<SavedGame> SavedGame::in(const std::filesystem::path& folder) {
  std::vector<FoundSave> found;
  for (std::int64_t slot = 0; slot <= 9; ++slot) {
    if (std::optional<FoundSave> save = readSlot(folder, slot)) found.push_back(std::move(*save));
  }
  std::stable_sort(found.begin(), found.end(), [](const FoundSave& a, const FoundSave& b) { return a.newerThan(b); });
  std::vector<SavedGame> saves;
  saves.reserve(found.size());
  for (FoundSave& save : found) saves.push_back(std::move(save.save));
  return saves;
}

}  // namespace verrowin
