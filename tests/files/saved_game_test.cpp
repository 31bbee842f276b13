// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/saved_game.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/time.h>

#include <climits>
#include <cstdio>
#include <limits>

#include "files/paths.h"
#include "reliability/small_mount.h"
#include "support/files.h"
#include "support/support_folder.h"

namespace verrowin {
namespace {

namespace fs = std::filesystem;

// The test's support folder, and no kit.
const Locations& here() { return testing::temporaryLocations(); }
using namespace std::chrono_literals;

// Builds the smallest file that counts as a save: the name at the start, ended by a zero if it is
// shorter than 15 bytes, and zeros at 240 and 241. The rest is 7 and not zero, so that reading
// past the name would show.
std::string header(std::string_view name) {
  std::string bytes(242, '\x07');
  std::copy(name.begin(), name.end(), bytes.begin());
  if (name.size() < 15) bytes[name.size()] = '\0';
  bytes[240] = bytes[241] = '\0';
  return bytes;
}

fs::path slotFile(int slot) { return here().saves() / (std::to_string(slot) + ".sav"); }

// The time is set after the writing, which would otherwise replace it. An age of 1h gives a file
// an hour older than one written with the default.
void writeSave(int slot, std::string_view bytes, std::chrono::seconds age = 0s) {
  testing::writeFile(slotFile(slot), bytes);
  auto when = std::chrono::system_clock::from_time_t(1'700'000'000) - age;
  timeval times[2] = {{std::chrono::system_clock::to_time_t(when), 0}, {std::chrono::system_clock::to_time_t(when), 0}};
  utimes(slotFile(slot).c_str(), times);
}

std::vector<std::int64_t> slots() {
  std::vector<std::int64_t> found;
  for (const SavedGame& save : SavedGame::in(here().saves())) found.push_back(save.slot);
  return found;
}

class SavedGames : public ::testing::Test {
 protected:
  void SetUp() override { testing::clearSupportFolder(); }
};

TEST_F(SavedGames, MissingOrEmptyFolderHasNoSaves) {
  EXPECT_TRUE(SavedGame::in(here().saves()).empty());
  fs::create_directories(here().saves());
  EXPECT_TRUE(SavedGame::in(here().saves()).empty());
}

// A save needs at least 242 bytes, zeros at 240 and 241, and a name that isn't empty. What follows
// the header isn't checked, so a longer file counts too.
TEST_F(SavedGames, HeaderRules) {
  std::string valid = header("Ann");
  std::string mark240 = valid, mark241 = valid, noName = valid;
  mark240[240] = 1;
  mark241[241] = 1;
  noName[0] = '\0';
  struct Row {
    const char* name;
    std::string bytes;
    bool listed;
  };
  const Row rows[] = {
      {"valid 242 bytes", valid, true},
      {"byte 240 set", mark240, false},
      {"byte 241 set", mark241, false},
      {"empty name", noName, false},
      {"241 bytes", valid.substr(0, 241), false},
      {"empty file", "", false},
      {"several kilobytes", valid + std::string(8000, '\x01'), true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // Each row overwrites the same slot, so at most one save can be listed.
    writeSave(0, row.bytes);
    EXPECT_EQ(SavedGame::in(here().saves()).size(), row.listed ? 1u : 0u);
  }
}

TEST_F(SavedGames, NameField) {
  std::string full = header("ABCDEFGHIJKLMNO");
  std::string stopsAtZero = header("Ann");
  // These bytes lie just behind the zero that ends "Ann", so a name read as all 15 bytes would
  // contain them.
  stopsAtZero.replace(4, 3, "xyz");
  // Without a zero the name has to stop after 15 bytes, although 240 bytes of "Q" follow one
  // another.
  std::string fifteenNoZero(242, 'Q');
  fifteenNoZero[240] = fifteenNoZero[241] = '\0';
  // A byte that isn't valid UTF-8 becomes U+FFFD, while valid UTF-8 is kept. Spaces aren't
  // trimmed, so a name of three spaces isn't an empty one.
  const std::pair<std::string, std::string> rows[] = {
      {full, "ABCDEFGHIJKLMNO"},        {fifteenNoZero, std::string(15, 'Q')}, {stopsAtZero, "Ann"},
      {header("Caf\xE9"), "Caf\uFFFD"}, {header("Zo\xC3\xAB"), "Zo\u00EB"},    {header("   "), "   "},
  };
  for (const auto& [bytes, name] : rows) {
    SCOPED_TRACE(name);
    writeSave(3, bytes);
    std::vector<SavedGame> saves = SavedGame::in(here().saves());
    ASSERT_EQ(saves.size(), 1u);
    EXPECT_EQ(saves[0].name, name);
    EXPECT_EQ(saves[0].slot, 3);
  }
}

TEST_F(SavedGames, OnlyTheTenSlotNamesCount) {
  // Each name breaks the pattern of one digit and ".sav" in its own way: two digits, a leading
  // zero, no digit, capitals and a sign. The content is valid, so the name alone keeps the file
  // out.
  for (const char* name : {"10.sav", "03.sav", "save.sav", "0.SAV", "-1.sav"})
    testing::writeFile(here().saves() / name, header("x"));
  EXPECT_TRUE(SavedGame::in(here().saves()).empty());
  writeSave(9, header("nine"));
  EXPECT_EQ(slots(), std::vector<std::int64_t>{9});
}

// Slots 4 and 1 have the same time and 4 is written first, so the order 1, 4 must come from the
// slot number and not from the order of writing.
TEST_F(SavedGames, NewestFirstWithTiesInSlotOrder) {
  writeSave(4, header("four"), 1h);  // 10:00
  writeSave(2, header("two"));       // 11:00
  writeSave(1, header("one"), 1h);   // 10:00
  EXPECT_EQ(slots(), (std::vector<std::int64_t>{2, 1, 4}));
  std::vector<SavedGame> saves = SavedGame::in(here().saves());
  EXPECT_EQ(saves[0].saved, std::chrono::system_clock::from_time_t(1'700'000'000));
}

// File times from the 32-bit past to the largest time_t. The clock counts
// nanoseconds in 64 bits (up to 2262): the order must follow the file's own
// seconds, and a time beyond the clock shows as its nearest end.
TEST_F(SavedGames, ExtremeFileTimesKeepTheirOrderAndShowClamped) {
  using Clock = std::chrono::system_clock;
  // The sum is counted in nanoseconds in 64 bits, so this serves only times within the clock. The
  // rows beyond it name the clock's ends instead.
  const auto exactly = [](std::int64_t seconds, long nanoseconds) {
    return Clock::time_point(std::chrono::seconds(seconds) + std::chrono::nanoseconds(nanoseconds));
  };
  struct Row {
    const char* when;
    int slot;
    timespec time;
    Clock::time_point shown;
    bool beyondExt4;  // ext4 keeps file times from 1901 to 2446 only
  };
  // 2^63 - 1 nanoseconds are 9'223'372'036.854775807 seconds. A time of .999999999 in that second
  // is therefore already past the end and shows as the largest value.
  constexpr std::int64_t clockEnd = 9'223'372'036;  // the clock's last whole second, in 2262
  const Row rows[] = {
      {"1970", 0, {0, 0}, exactly(0, 0), false},
      {"the largest time_t", 1, {LLONG_MAX, 0}, Clock::time_point::max(), true},
      {"2300", 2, {10'413'792'000, 0}, Clock::time_point::max(), false},
      {"1901", 3, {INT_MIN, 0}, exactly(INT_MIN, 0), false},
      {"2400", 4, {13'569'465'600, 0}, Clock::time_point::max(), false},
      {"2038", 5, {2'147'483'648, 0}, exactly(2'147'483'648, 0), false},
      {"the clock's last second, its end passed", 6, {clockEnd, 999'999'999}, Clock::time_point::max(), false},
      {"2262", 7, {9'214'646'400, 5}, exactly(9'214'646'400, 5), false},
      {"the smallest time_t", 8, {LLONG_MIN, 0}, Clock::time_point::min(), true},
  };
  // Mounted on the saves folder because tmpfs can hold the two times that ext4 can't. Without the
  // mount those two rows are left out and the others still run.
  testing::SmallMount tmpfs(here().saves(), 1 << 20);
  if (!tmpfs.unavailable().empty())
    std::printf("skipping the rows beyond ext4's times: %s\n", tmpfs.unavailable().c_str());
  std::vector<const Row*> written;
  for (const Row& row : rows) {
    if (row.beyondExt4 && !tmpfs.unavailable().empty()) continue;
    testing::writeFile(slotFile(row.slot), header("Wren"));
    const timespec times[2] = {row.time, row.time};
    ASSERT_EQ(utimensat(AT_FDCWD, slotFile(row.slot).c_str(), times, 0), 0) << row.when;
    written.push_back(&row);
  }
  // Sorts by the seconds and nanoseconds given to the file, newest first. The rows "2300" and
  // "2400" both show as the clock's end, yet 2400 has to come first, which comparing the shown
  // times couldn't tell.
  std::stable_sort(written.begin(), written.end(), [](const Row* a, const Row* b) {
    return std::pair(a->time.tv_sec, a->time.tv_nsec) > std::pair(b->time.tv_sec, b->time.tv_nsec);
  });

  std::vector<SavedGame> saves = SavedGame::in(here().saves());
  // Fatal, because the loop below uses the same index for both lists.
  ASSERT_EQ(saves.size(), written.size());
  for (std::size_t i = 0; i < saves.size(); ++i) {
    SCOPED_TRACE(written[i]->when);
    EXPECT_EQ(saves[i].slot, written[i]->slot);
    EXPECT_EQ(saves[i].saved, written[i]->shown);
  }
}

// Opening a FIFO for reading normally waits for a writer, and /dev/zero never ends, so a listing
// that simply opened and read each slot could hang. A folder and a link to nothing are left out as
// well, and none of them hides the real save in slot 5.
TEST_F(SavedGames, SlotsThatAreNotRegularFilesAreLeftOutWithoutBlocking) {
  fs::create_directories(here().saves());
  ASSERT_EQ(mkfifo(slotFile(0).c_str(), 0600), 0);
  fs::create_directory(slotFile(1));
  fs::create_symlink("/dev/zero", slotFile(2));
  fs::create_symlink(here().saves() / "nowhere", slotFile(3));
  writeSave(5, header("real"));
  EXPECT_EQ(slots(), std::vector<std::int64_t>{5});
}

}  // namespace
}  // namespace verrowin
