// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/save_backups.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <functional>

#include "files/paths.h"
#include "reliability/small_mount.h"
#include "reliability/tree_snapshot.h"
#include "support/files.h"
#include "support/support_folder.h"

namespace verrowin {
namespace {

namespace fs = std::filesystem;

// The test's support folder, and no kit.
const Locations& here() { return testing::temporaryLocations(); }
using namespace std::chrono_literals;
using Clock = std::chrono::system_clock;

// A fixed "now", so that names and ages are known: 2026-12-20 10:15:03 UTC.
const Clock::time_point now = Clock::from_time_t(1'797'761'703);

fs::path slotFile(int slot) { return here().saves() / (std::to_string(slot) + ".sav"); }

// Keeps the order of listSaveBackups, newest first, which the cases compare with.
std::vector<std::string> backupNames() {
  std::vector<std::string> names;
  for (const SaveBackup& backup : listSaveBackups(here())) names.push_back(backup.name);
  return names;
}

// Backups made the real way, one a step going back from `newest`, each
// with a save of its own so that none is identical to the one before.
void makeBackups(int count, Clock::time_point newest, Clock::duration step = std::chrono::days(1)) {
  // Goes from the oldest to the newest, as backups are made in real use. With 31 and a step of a
  // day, the first is dated 30 days before `newest` and the last at `newest` itself.
  for (int back = count - 1; back >= 0; --back) {
    testing::writeSaveSlot(here().saves(), 0, "Back " + std::to_string(back));
    ASSERT_FALSE(backUpSaves(here(), newest - back * step).error);
  }
  // The saves now differ from the newest backup, so that the caller's next backUpSaves has to make
  // a new one.
  testing::writeSaveSlot(here().saves(), 0, "Now");
}

// One row of MakeAndPrune. The holder is the backup that has the current saves after the call,
// whether it was just made or was there already, and is empty when there was nothing to back up.
struct BackupCase {
  const char* name;
  std::function<void()> before;  // the saves and backups there already
  std::optional<std::string> holder;
  std::vector<std::string> newest;  // the first names listed after, newest first
  std::size_t count;                // how many backups are listed after
};

// GoogleTest finds this by its name and argument type and then shows the case's name in messages
// instead of the bytes of the struct.
void PrintTo(const BackupCase& backupCase, std::ostream* out) { *out << backupCase.name; }

// Clearing the support folder first makes the names and counts depend on the test's own backups
// alone. The tests below that use TEST_F have no parameter, so they can't call GetParam().
class SaveBackups : public ::testing::TestWithParam<BackupCase> {
 protected:
  void SetUp() override { testing::clearSupportFolder(); }
};

// A backup goes only when it is both older than a week and beyond the newest 30. With 31 old ones
// and the new one, 32 become 30. With 31 made in the last 31 hours, all 32 stay.
TEST_P(SaveBackups, MakeAndPrune) {
  // An ASSERT that fails inside this function ends just the function, and the test goes on.
  GetParam().before();
  BackupOutcome outcome = backUpSaves(here(), now);
  EXPECT_FALSE(outcome.error) << outcome.error.message();
  EXPECT_EQ(outcome.holder, GetParam().holder);
  std::vector<std::string> names = backupNames();
  EXPECT_EQ(names.size(), GetParam().count);
  // A case names just the first few backups. The smaller of the two sizes is used because resize
  // would otherwise fill a short list with empty names, which would blur the failure message.
  names.resize(std::min(names.size(), GetParam().newest.size()));
  EXPECT_EQ(names, GetParam().newest);
}

const fs::path notOurs[] = {"20201220T101503Z", "my own copies"};

// A name is the backup's time in UTC to the second, so now gives 20261220T101503Z and an hour
// earlier 20261220T091503Z. The function at the end names each test after its case, so case names
// are limited to letters and digits.
INSTANTIATE_TEST_SUITE_P(Cases, SaveBackups,
                         ::testing::Values(BackupCase{"NothingToBackUp", [] {}, std::nullopt, {}, 0},
                                           BackupCase{"FirstBackup",
                                                      [] { testing::writeSaveSlot(here().saves(), 3, "Wren"); },
                                                      "20261220T101503Z",
                                                      {"20261220T101503Z"},
                                                      1},
                                           BackupCase{"IdenticalToTheNewest",
                                                      [] {
                                                        testing::writeSaveSlot(here().saves(), 3, "Wren");
                                                        // Nothing changes after this backup, so the next
                                                        // call makes none and gives this one as the holder.
                                                        ASSERT_FALSE(backUpSaves(here(), now - 1h).error);
                                                      },
                                                      "20261220T091503Z",
                                                      {"20261220T091503Z"},
                                                      1},
                                           BackupCase{"ChangedSinceTheNewest",
                                                      [] {
                                                        testing::writeSaveSlot(here().saves(), 3, "Wren");
                                                        ASSERT_FALSE(backUpSaves(here(), now - 1h).error);
                                                        // One added slot is enough to make the saves differ
                                                        // from the newest backup.
                                                        testing::writeSaveSlot(here().saves(), 4, "Ann");
                                                      },
                                                      "20261220T101503Z",
                                                      {"20261220T101503Z", "20261220T091503Z"},
                                                      2},
                                           BackupCase{"NameTakenInTheSameSecond",
                                                      [] {
                                                        testing::writeSaveSlot(here().saves(), 3, "Wren");
                                                        ASSERT_FALSE(backUpSaves(here(), now).error);
                                                        // Changed saves within the same second need a second
                                                        // backup whose name is taken. It gets "-2" and is
                                                        // listed as the newer of the two.
                                                        testing::writeSaveSlot(here().saves(), 3, "Wren again");
                                                      },
                                                      "20261220T101503Z-2",
                                                      {"20261220T101503Z-2", "20261220T101503Z"},
                                                      2},
                                           // 31 old ones and the new: the newest 30 stay.
                                           BackupCase{"ThirtyOneOld",
                                                      [] { makeBackups(31, now - std::chrono::days(10)); },
                                                      "20261220T101503Z",
                                                      {"20261220T101503Z", "20261210T101503Z"},
                                                      30},
                                           // Younger than a week, all stay, however many.
                                           BackupCase{"ThirtyOneRecent",
                                                      [] { makeBackups(31, now - 1h, 1h); },
                                                      "20261220T101503Z",
                                                      {"20261220T101503Z", "20261220T091503Z"},
                                                      32}),
                         [](const ::testing::TestParamInfo<BackupCase>& info) { return info.param.name; });

TEST_F(SaveBackups, FoldersNotOursStayWhenOldOnesArePruned) {
  // Even the newest of these is 40 days old, so age protects none of them and pruning must run in
  // this test.
  makeBackups(31, now - std::chrono::days(40));
  for (const fs::path& name : notOurs) testing::writeFile(saveBackupsFolder(here()) / name / "0.sav", "theirs");
  ASSERT_FALSE(backUpSaves(here(), now).error);
  // The count of 30 leaves out the two other folders, so they are neither listed nor take a place
  // among the backups kept.
  EXPECT_EQ(listSaveBackups(here()).size(), 30u);
  for (const fs::path& name : notOurs)
    EXPECT_EQ(testing::readFile(saveBackupsFolder(here()) / name / "0.sav"), "theirs");
}

TEST_F(SaveBackups, CopiesKeepTheirBytesAndTimesAndAreListedAsTheSavesAre) {
  testing::writeSaveSlot(here().saves(), 2, "Wren");
  testing::writeSaveSlot(here().saves(), 7, "Ann");
  // The first entry is the access time, left as it is, and the second the modification time. Its
  // nanoseconds would show a copy that keeps whole seconds only.
  const timespec times[2] = {{0, UTIME_OMIT}, {1'700'000'000, 123'456'789}};
  ASSERT_EQ(::utimensat(AT_FDCWD, slotFile(7).c_str(), times, 0), 0);
  ASSERT_FALSE(backUpSaves(here(), now).error);

  const std::vector<SaveBackup> backups = listSaveBackups(here());
  ASSERT_EQ(backups.size(), 1u);
  EXPECT_EQ(backups[0].made, now);
  // This compares whole lists, so the backup has to give the same saves in the same order as the
  // folder it was made from.
  EXPECT_EQ(backups[0].saves, SavedGame::in(here().saves()));
  const fs::path copy = saveBackupsFolder(here()) / backups[0].name / "7.sav";
  EXPECT_EQ(testing::readFile(copy), testing::readFile(slotFile(7)));
  struct stat info {};
  ASSERT_EQ(::stat(copy.c_str(), &info), 0);
  EXPECT_EQ(info.st_mtim.tv_sec, 1'700'000'000);
  EXPECT_EQ(info.st_mtim.tv_nsec, 123'456'789);
}

// A symbolic link where the backups folder belongs makes the call fail. Following it would put the
// copies, and later the pruning, into a folder that belongs to something else.
TEST_F(SaveBackups, NeverWritesThroughALinkInTheBackupsPlace) {
  testing::writeSaveSlot(here().saves(), 0, "Wren");
  const fs::path elsewhere = here().support() / "elsewhere";
  fs::create_directories(elsewhere);
  fs::create_directory_symlink(elsewhere, saveBackupsFolder(here()));
  BackupOutcome outcome = backUpSaves(here(), now);
  EXPECT_TRUE(outcome.error);
  EXPECT_TRUE(fs::is_empty(elsewhere));
}

TEST_F(SaveBackups, AFullDiskGivesTheReasonAndLeavesNoPartialBackup) {
  testing::writeSaveSlot(here().saves(), 0, "Wren");
  // A small file system of 64 KiB is mounted on the backups folder, so the disk can be full
  // without touching the real one. Where mounting isn't possible the test is skipped.
  testing::SmallMount disk(saveBackupsFolder(here()), 64 * 1024);
  if (!disk.unavailable().empty()) GTEST_SKIP() << disk.unavailable();
  disk.fill("filler");
  BackupOutcome outcome = backUpSaves(here(), now);
  // Two error codes are equal only if their categories are too, so the error has to come in the
  // generic category and not just with the same number.
  EXPECT_EQ(outcome.error, std::error_code(ENOSPC, std::generic_category()));
  EXPECT_EQ(outcome.holder, std::nullopt);
  // What was begun before the disk ran out has been removed again, or it would be counted beside
  // the filler.
  EXPECT_EQ(testing::snapshotOf(saveBackupsFolder(here())).size(), 1u) << "only the filler should be there";
}

}  // namespace
}  // namespace verrowin
