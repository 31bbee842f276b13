// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/saved_game.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/time.h>

#include "files/paths.h"
#include "support/files.h"
#include "support/support_folder.h"

namespace verrowin {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

std::string header(std::string_view name) {
  std::string bytes(242, '\x07');
  std::copy(name.begin(), name.end(), bytes.begin());
  if (name.size() < 15) bytes[name.size()] = '\0';
  bytes[240] = bytes[241] = '\0';
  return bytes;
}

fs::path slotFile(int slot) { return Paths::saves() / (std::to_string(slot) + ".sav"); }

void writeSave(int slot, std::string_view bytes, std::chrono::seconds age = 0s) {
  testing::writeFile(slotFile(slot), bytes);
  auto when = std::chrono::system_clock::from_time_t(1'700'000'000) - age;
  timeval times[2] = {{std::chrono::system_clock::to_time_t(when), 0}, {std::chrono::system_clock::to_time_t(when), 0}};
  utimes(slotFile(slot).c_str(), times);
}

std::vector<std::int64_t> slots() {
  std::vector<std::int64_t> found;
  for (const SavedGame& save : SavedGame::all()) found.push_back(save.slot);
  return found;
}

class SavedGames : public ::testing::Test {
 protected:
  void SetUp() override { testing::clearSupportFolder(); }
};

TEST_F(SavedGames, MissingOrEmptyFolderHasNoSaves) {
  EXPECT_TRUE(SavedGame::all().empty());
  fs::create_directories(Paths::saves());
  EXPECT_TRUE(SavedGame::all().empty());
}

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
    writeSave(0, row.bytes);
    EXPECT_EQ(SavedGame::all().size(), row.listed ? 1u : 0u);
  }
}

TEST_F(SavedGames, NameField) {
  std::string full = header("ABCDEFGHIJKLMNO");
  std::string stopsAtZero = header("Ann");
  stopsAtZero.replace(4, 3, "xyz");
  std::string fifteenNoZero(242, 'Q');
  fifteenNoZero[240] = fifteenNoZero[241] = '\0';
  const std::pair<std::string, std::string> rows[] = {
      {full, "ABCDEFGHIJKLMNO"},        {fifteenNoZero, std::string(15, 'Q')}, {stopsAtZero, "Ann"},
      {header("Caf\xE9"), "Caf\uFFFD"}, {header("Zo\xC3\xAB"), "Zo\u00EB"},    {header("   "), "   "},
  };
  for (const auto& [bytes, name] : rows) {
    SCOPED_TRACE(name);
    writeSave(3, bytes);
    std::vector<SavedGame> saves = SavedGame::all();
    ASSERT_EQ(saves.size(), 1u);
    EXPECT_EQ(saves[0].name, name);
    EXPECT_EQ(saves[0].slot, 3);
  }
}

TEST_F(SavedGames, OnlyTheTenSlotNamesCount) {
  for (const char* name : {"10.sav", "03.sav", "save.sav", "0.SAV", "-1.sav"})
    testing::writeFile(Paths::saves() / name, header("x"));
  EXPECT_TRUE(SavedGame::all().empty());
  writeSave(9, header("nine"));
  EXPECT_EQ(slots(), std::vector<std::int64_t>{9});
}

TEST_F(SavedGames, NewestFirstWithTiesInSlotOrder) {
  writeSave(4, header("four"), 1h);  // 10:00
  writeSave(2, header("two"));       // 11:00
  writeSave(1, header("one"), 1h);   // 10:00
  EXPECT_EQ(slots(), (std::vector<std::int64_t>{2, 1, 4}));
  std::vector<SavedGame> saves = SavedGame::all();
  EXPECT_EQ(saves[0].saved, std::chrono::system_clock::from_time_t(1'700'000'000));
}

TEST_F(SavedGames, SlotsThatAreNotRegularFilesAreLeftOutWithoutBlocking) {
  fs::create_directories(Paths::saves());
  ASSERT_EQ(mkfifo(slotFile(0).c_str(), 0600), 0);
  fs::create_directory(slotFile(1));
  fs::create_symlink("/dev/zero", slotFile(2));
  fs::create_symlink(Paths::saves() / "nowhere", slotFile(3));
  writeSave(5, header("real"));
  EXPECT_EQ(slots(), std::vector<std::int64_t>{5});
}

}  // namespace
}  // namespace verrowin
