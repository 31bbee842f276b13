// SPDX-License-Identifier: GPL-3.0-or-later
// A restore of the saves killed at random moments, many times over: every
// slot is always one whole version of itself, the old or the restored,
// with its own time, and the next backup and restore still work.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <csignal>
#include <cstdio>
#include <map>
#include <random>
#include <set>
#include <thread>

#include "files/paths.h"
#include "files/save_backups.h"
#include "helper_process.h"
#include "support/files.h"
#include "support/support_folder.h"

namespace verrowin {
namespace {

namespace fs = std::filesystem;

// The test's support folder, and no kit.
const Locations& here() { return testing::temporaryLocations(); }
using testing::HelperProcess;
using Clock = std::chrono::system_clock;

constexpr int rounds = 60;

// A slot's whole file, its bytes and time; "absent" when there is none.
std::string versionOf(int slot) {
  const fs::path file = here().saves() / (std::to_string(slot) + ".sav");
  struct stat info {};
  if (::stat(file.c_str(), &info) != 0) return "absent";
  return testing::readFile(file) + "@" + std::to_string(info.st_mtim.tv_sec);
}

// The saves of one side, each slot's time its own, backed up an hour or
// two ago: young enough for no later backup to prune it.
std::string backUp(const std::map<int, std::string>& saves, std::time_t time, int hoursAgo) {
  fs::remove_all(here().saves());
  for (const auto& [slot, name] : saves) {
    testing::writeSaveSlot(here().saves(), slot, name);
    const timespec times[2] = {{0, UTIME_OMIT}, {time + slot, 0}};
    ::utimensat(AT_FDCWD, (here().saves() / (std::to_string(slot) + ".sav")).c_str(), times, 0);
  }
  BackupOutcome made = backUpSaves(here(), Clock::now() - std::chrono::hours(hoursAgo));
  if (made.error || !made.holder) throw std::runtime_error("no backup");
  return *made.holder;
}

TEST(KilledRestore, EverySlotIsAlwaysOldOrNew) {
  testing::temporaryLocations();
  const std::string first = backUp({{0, "First 0"}, {1, "First 1"}}, 1'700'000'000, 2);
  const std::string second = backUp({{1, "Second 1"}, {2, "Second 2"}}, 1'700'100'000, 1);
  std::map<int, std::set<std::string>> allowed;
  for (const std::string& name : {first, second}) {
    restoreSaveBackup(here(), name, Clock::now());
    for (int slot = 0; slot < 10; ++slot) allowed[slot].insert(versionOf(slot));
  }

  unsigned seed = std::random_device{}();
  std::mt19937 random(seed);
  std::uniform_int_distribution<int> restoresBeforeKill(1, 4);
  std::uniform_int_distribution<int> microseconds(0, 3000);
  for (int round = 0; round < rounds; ++round) {
    SCOPED_TRACE("round " + std::to_string(round) + ", seed " + std::to_string(seed));
    HelperProcess restorer(VERROWIN_SAVE_RESTORER, {first, second});
    ASSERT_TRUE(restorer.readBytes(static_cast<std::size_t>(restoresBeforeKill(random)))) << "it ended by itself";
    // The random moment of the kill, not a wait.
    std::this_thread::sleep_for(std::chrono::microseconds(microseconds(random)));
    restorer.signal(SIGKILL);
    HelperProcess::Ending ending = restorer.wait();
    ASSERT_TRUE(ending.bySignal && ending.code == SIGKILL);
    for (int slot = 0; slot < 10; ++slot) ASSERT_EQ(allowed[slot].count(versionOf(slot)), 1u) << "slot " << slot;
  }

  // What a killed restore left half made is cleared by the next one.
  ASSERT_FALSE(restoreSaveBackup(here(), first, Clock::now()));
  for (const fs::directory_entry& entry : fs::directory_iterator(saveBackupsFolder(here())))
    EXPECT_FALSE(entry.path().filename().string().starts_with(".partial-")) << entry.path();
  EXPECT_EQ(versionOf(2), "absent");
  std::printf("killed restore: %d rounds, %zu backups made on the way\n", rounds, listSaveBackups(here()).size());
}

}  // namespace
}  // namespace verrowin
