// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/folder_lock.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <string>

#include "platform/child_process.h"
#include "support/lock_keeper.h"
#include "support/temp_folder.h"

namespace verrowin {
namespace {

namespace fs = std::filesystem;
using testing::TempFolder;
using testing::writeLockText;

// Checks the lock that lets one launcher at a time work in a support folder and tells others what
// that work is. take() gives either a held lock or the work that keeps the folder busy, and
// holder() reads that work without taking anything. A child can keep the lock after its launcher
// let go, so the record in the file decides whether the folder still counts as in use. The table
// of keepers tries such records against a real child, and the last test puts other kinds of file
// in the lock's place.
TEST(FolderLock, OneHolderAtATimeAndOthersReadWhatItDoes) {
  TempFolder folder;
  EXPECT_EQ(FolderLock::holder(folder.path()), std::nullopt);
  for (FolderWork work : {FolderWork::Unpacking, FolderWork::Building, FolderWork::Playing}) {
    // The attempt lives for one pass of the loop, and its end frees the folder for the next kind
    // of work.
    FolderLock::Attempt first = FolderLock::take(folder.path(), work);
    ASSERT_TRUE(first.lock);
    EXPECT_EQ(FolderLock::holder(folder.path()), work);
    // Both attempts come from this same process, so the lock must exclude a second opening and not
    // just another process.
    FolderLock::Attempt second = FolderLock::take(folder.path(), FolderWork::Unpacking);
    EXPECT_FALSE(second.lock);
    EXPECT_EQ(second.busy, work);
  }
  EXPECT_EQ(FolderLock::holder(folder.path()), std::nullopt);
}

// Writes the record by hand with a chosen pid, start time and boot, while host and pid namespace
// stay our own. A row can thus falsify one fact: pid 7 started at 42 gives the line "holder 7 42".
std::string recordOf(pid_t pid, std::uint64_t started, const std::string& boot) {
  const PidScope& scope = thisPidScope();
  return "playing\nholder " + std::to_string(pid) + " " + std::to_string(started) + "\nboot " + boot + "\nhost " +
         scope.host + "\npidns " + scope.pidNamespace + "\nend\n";
}

struct Keeper {
  const char* name;
  FolderWork work;
  // What the record says of the child that keeps the lock once we let go.
  std::function<void(int lock, pid_t child)> record;
  bool live;
};

// Seen: a helper the game or the kit left behind kept the folder "in use"
// for as long as it lived.
TEST(FolderLock, AChildKeepsTheLockOnlyWhileTheRecordNamesItsWork) {
  const Keeper rows[] = {
      {"the child an unpack or build waits for", FolderWork::Building,
       [](int lock, pid_t child) { FolderLock::recordWorker(lock, child); }, true},
      {"the game", FolderWork::Playing, [](int lock, pid_t child) { FolderLock::recordHolder(lock, child); }, true},
      {"a stray the record does not name", FolderWork::Building, [](int, pid_t) {}, false},
      {"a reused pid", FolderWork::Playing,
       [](int lock, pid_t child) {
         // The pid is alive but its start time is one off, as if the number now belonged to a
         // later process. The child must still be running here for identify to find it.
         writeLockText(lock, recordOf(child, identify(child)->started + 1, thisPidScope().boot));
       },
       false},
      {"a holder on another boot", FolderWork::Playing,
       [](int lock, pid_t child) { writeLockText(lock, recordOf(child, 1, "another boot")); }, true},
      {"an older launcher's file, naming the work alone", FolderWork::Playing,
       [](int lock, pid_t) { writeLockText(lock, "playing\n"); }, true},
  };
  for (const Keeper& row : rows) {
    SCOPED_TRACE(row.name);
    TempFolder folder;
    fs::path support = folder / "support";
    pid_t child = testing::startLockKeeper(support, row.work, row.record);
    ASSERT_GT(child, 0);
    // A record from another boot, or one without a holder line, cannot be matched to a running
    // process; those rows still expect the folder to be in use.
    EXPECT_EQ(FolderLock::holder(support), row.live ? std::optional(row.work) : std::nullopt);
    FolderLock::Attempt next = FolderLock::take(support, FolderWork::Unpacking);
    EXPECT_EQ(next.lock.has_value(), !row.live);
    EXPECT_EQ(next.busy, row.live ? std::optional(row.work) : std::nullopt);
    if (!row.live) {
      // Taken over: the stray keeps its lock on a file no longer there.
      EXPECT_EQ(FolderLock::holder(support), FolderWork::Unpacking);
      // Descriptor 3 is where the keeper holds the lock file. The kernel adds " (deleted)" to this
      // link once the file's name is gone.
      std::string kept = fs::read_symlink("/proc/" + std::to_string(child) + "/fd/3");
      EXPECT_TRUE(kept.ends_with(" (deleted)")) << kept;
      EXPECT_EQ(std::distance(fs::directory_iterator(support), fs::directory_iterator()), 1);
    }
    ::kill(child, SIGKILL);
    waitForChild(child);
  }
}

TEST(FolderLock, SomethingElseInTheLockFilesPlaceIsRefusedWithoutWaiting) {
  // Following the link would create "elsewhere", and a plain open of a FIFO can block until
  // another process opens its other end.
  const std::pair<const char*, std::function<void(const fs::path&)>> rows[] = {
      {"a link", [](const fs::path& at) { fs::create_symlink(at.parent_path() / "elsewhere", at); }},
      {"a FIFO", [](const fs::path& at) { ASSERT_EQ(::mkfifo(at.c_str(), 0600), 0); }},
      {"a folder", [](const fs::path& at) { fs::create_directory(at); }},
  };
  for (const auto& [name, lay] : rows) {
    SCOPED_TRACE(name);
    TempFolder folder;
    lay(folder / FolderLock::fileName);
    EXPECT_EQ(FolderLock::holder(folder.path()), std::nullopt);
    // Nothing will ever free this place, so the call has to return at once or the test hangs.
    FolderLock::waitUntilFree(folder.path());
    FolderLock::Attempt attempt = FolderLock::take(folder.path(), FolderWork::Unpacking);
    EXPECT_FALSE(attempt.lock);
    EXPECT_TRUE(attempt.notPlainFile);
    EXPECT_FALSE(fs::exists(folder / "elsewhere"));
  }
}

}  // namespace
}  // namespace verrowin
