// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/folder_lock.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include "platform/child_process.h"
#include "support/temp_folder.h"

namespace verrowin {
namespace {

using testing::TempFolder;

// Checks that one holder at a time can lock a folder and that others can read which work it is
// doing. take returns an Attempt with either a lock, the work that keeps it busy or an error, and
// holder asks without taking the lock. A lock lasts as long as its object, or longer if a child
// was given its descriptor.
TEST(FolderLock, OneHolderAtATimeAndOthersReadWhatItDoes) {
  TempFolder folder;
  EXPECT_EQ(FolderLock::holder(folder.path()), std::nullopt);
  for (FolderWork work : {FolderWork::Unpacking, FolderWork::Building, FolderWork::Playing}) {
    // Released when the attempt goes out of scope at the end of each round, which lets the next
    // round take the folder again.
    FolderLock::Attempt first = FolderLock::take(folder.path(), work);
    ASSERT_TRUE(first.lock);
    EXPECT_EQ(FolderLock::holder(folder.path()), work);
    FolderLock::Attempt second = FolderLock::take(folder.path(), FolderWork::Unpacking);
    EXPECT_FALSE(second.lock);
    EXPECT_EQ(second.busy, work);
  }
  EXPECT_EQ(FolderLock::holder(folder.path()), std::nullopt);
}

TEST(FolderLock, AChildGivenTheLockKeepsItAfterWeLetGo) {
  TempFolder folder;
  pid_t pid = -1;
  {
    FolderLock::Attempt attempt = FolderLock::take(folder / "support", FolderWork::Building);
    ASSERT_TRUE(attempt.lock);
    ChildSpec command;
    command.executable = "/bin/sleep";
    command.arguments = {"30"};
    command.lock = attempt.lock->descriptor();
    Spawned spawned = spawnChild(command);
    ASSERT_FALSE(spawned.error);
    pid = spawned.pid;
  }
  // Our own lock object is gone by now, so the sleeping child's inherited descriptor is what still
  // holds the folder.
  EXPECT_EQ(FolderLock::holder(folder / "support"), FolderWork::Building);
  ::kill(pid, SIGKILL);
  // Waiting makes sure that the child has ended and its descriptors are closed before the lock is
  // looked at again.
  waitForChild(pid);
  EXPECT_EQ(FolderLock::holder(folder / "support"), std::nullopt);
  EXPECT_TRUE(FolderLock::take(folder / "support", FolderWork::Unpacking).lock);
}

TEST(FolderLock, ALinkInTheLockFilesPlaceIsNotFollowed) {
  TempFolder folder;
  // The link's target does not exist, so an open that followed the link could create it. The last
  // check looks for exactly that.
  std::filesystem::create_symlink(folder / "elsewhere", folder / FolderLock::fileName);
  FolderLock::Attempt attempt = FolderLock::take(folder.path(), FolderWork::Unpacking);
  EXPECT_FALSE(attempt.lock);
  EXPECT_TRUE(attempt.error);
  EXPECT_FALSE(std::filesystem::exists(folder / "elsewhere"));
}

}  // namespace
}  // namespace verrowin
