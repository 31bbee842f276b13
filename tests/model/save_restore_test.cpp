// SPDX-License-Identifier: GPL-3.0-or-later
#include <fcntl.h>
#include <sys/stat.h>

#include "files/paths.h"
#include "model_test.h"
#include "support/files.h"
#include "support/support_folder.h"

namespace verrowin::testing {
namespace {

namespace fs = std::filesystem;

fs::path slotFile(int slot) { return Paths::saves() / (std::to_string(slot) + ".sav"); }

// What stands in each slot: its bytes and its modification time.
using Slots = std::map<int, std::pair<std::string, std::int64_t>>;

// A slot whose stat fails stays out of the map, so a missing file and an empty one compare as
// different.
Slots slotsIn(const fs::path& folder) {
  Slots slots;
  for (int slot = 0; slot < 10; ++slot) {
    const fs::path file = folder / (std::to_string(slot) + ".sav");
    struct stat info {};
    if (::stat(file.c_str(), &info) == 0) slots[slot] = {readFile(file), info.st_mtim.tv_sec};
  }
  return slots;
}

class SaveRestore : public ModelTest {
 protected:
  // A fatal assertion returns from this helper alone; the calling test carries on after it.
  void playToTheEnd(LauncherModel& model) {
    model.play();
    ASSERT_TRUE(model.playing());
    ASSERT_TRUE(m_loop.runUntil([&] { return !model.playing(); }));
  }
};

TEST_F(SaveRestore, RoundTripAroundAGameThatWroteSaves) {
  writeSaveSlot(Paths::saves(), 1, "Ann");
  // The access time is left alone and the modification time is set far in the past. A restore that
  // rewrote the same bytes with the present time would then differ from "before".
  const timespec times[2] = {{0, UTIME_OMIT}, {1'700'000'000, 0}};
  ASSERT_EQ(::utimensat(AT_FDCWD, slotFile(1).c_str(), times, 0), 0);
  const Slots before = slotsIn(Paths::saves());
  LauncherModel& model = readyToPlay();

  // The game overwrites slot 1 and adds slot 2; its start backed up slot 1.
  writeSave("engine.play", 1, "Ann later");
  writeSave("engine.play", 2, "Bo");
  playToTheEnd(model);
  const Slots afterGame = slotsIn(Paths::saves());
  ASSERT_EQ(afterGame.size(), 2u);
  ASSERT_EQ(model.saves().size(), 2u);
  std::vector<SaveBackup> backups = model.saveBackups();
  ASSERT_EQ(backups.size(), 1u);
  // The backup must hold slot 1 as it was before the engine wrote, old time included.
  EXPECT_EQ(slotsIn(saveBackupsFolder(Locations::fromEnvironment()) / backups[0].name), before);

  model.restoreSaves(backups[0].name);
  EXPECT_EQ(model.status(), "Earlier saves restored. The saves they replaced were backed up first.");
  // Restoring replaces the whole set rather than merging: {1: Ann later, 2: Bo} becomes {1: Ann}.
  EXPECT_EQ(slotsIn(Paths::saves()), before);
  ASSERT_EQ(model.saves().size(), 1u);
  EXPECT_EQ(model.saves()[0].name, "Ann");

  // The saves the restore replaced, slot 2 moved rather than deleted, are
  // the newest backup now, and come back from it.
  backups = model.saveBackups();
  ASSERT_EQ(backups.size(), 2u);
  EXPECT_EQ(slotsIn(saveBackupsFolder(Locations::fromEnvironment()) / backups[0].name), afterGame);
  model.restoreSaves(backups[0].name);
  EXPECT_EQ(slotsIn(Paths::saves()), afterGame);
  EXPECT_EQ(model.saves().size(), 2u);
  // One backup from the game's start and one from each of the two restores.
  EXPECT_EQ(model.saveBackups().size(), 3u);
}

TEST_F(SaveRestore, RefusedWhileTheGameRuns) {
  writeSaveSlot(Paths::saves(), 1, "Ann");
  LauncherModel& model = readyToPlay();
  playToTheEnd(model);
  // The folder must differ from the backup, or a restore that went ahead would leave the same
  // bytes and go unnoticed.
  writeSaveSlot(Paths::saves(), 1, "Ann later");
  const std::string name = model.saveBackups().at(0).name;

  Hold hold("engine.play");
  model.play();
  model.restoreSaves(name);
  EXPECT_EQ(model.status(), "Earlier saves cannot be restored while the game runs.");
  EXPECT_EQ(readFile(slotFile(1)), saveSlotBytes("Ann later"));

  // Another launcher on the same folder follows the game, and refuses too.
  hold.waitUntilHeld();
  LauncherModel other(m_loop);
  ASSERT_TRUE(other.playing());
  other.restoreSaves(name);
  EXPECT_EQ(other.status(), "Earlier saves cannot be restored while the game runs.");
  EXPECT_EQ(readFile(slotFile(1)), saveSlotBytes("Ann later"));
  hold.release();
  ASSERT_TRUE(m_loop.runUntil([&] { return !model.playing() && !other.playing(); }));
}

TEST_F(SaveRestore, ABackupThatCannotBeMadeDoesNotStopTheGame) {
  writeSaveSlot(Paths::saves(), 1, "Ann");
  // A plain file at this path makes creating anything below it fail with ENOTDIR, the reason the
  // status quotes.
  writeFile(saveBackupsFolder(Locations::fromEnvironment()), "a file where the backups go");
  LauncherModel& model = readyToPlay();
  Hold hold("engine.play");
  model.play();
  EXPECT_TRUE(model.playing());
  EXPECT_EQ(model.status(), "Playing\u2026  \u00b7  Saves not backed up: Not a directory");
  hold.release();
  ASSERT_TRUE(m_loop.runUntil([&] { return !model.playing(); }));
}

}  // namespace
}  // namespace verrowin::testing
