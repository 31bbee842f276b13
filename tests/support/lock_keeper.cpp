// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/lock_keeper.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include "platform/child_process.h"

namespace verrowin::testing {

// Hands a folder's lock to a sleeping child through its descriptor, and rewrites a lock file's
// text in place.
pid_t startLockKeeper(const std::filesystem::path& folder, FolderWork work,
                      const std::function<void(int lock, pid_t keeper)>& record) {
  FolderLock::Attempt attempt = FolderLock::take(folder, work);
  EXPECT_TRUE(attempt.lock);
  if (!attempt.lock) return -1;
  ChildSpec command;
  command.executable = "/bin/sleep";
  command.arguments = {"30"};
  command.lock = attempt.lock->descriptor();
  Spawned spawned = spawnChild(command);
  EXPECT_FALSE(spawned.error) << spawned.error.message();
  if (spawned.error) return -1;
  // Runs before the return destroys attempt, while the descriptor passed on is still open in this
  // process.
  record(attempt.lock->descriptor(), spawned.pid);
  return spawned.pid;
}

void writeLockText(int lock, std::string_view text) {
  // Emptied first, so that a shorter text leaves no tail of the old one; pwrite at offset 0
  // ignores the file position.
  EXPECT_EQ(::ftruncate(lock, 0), 0);
  EXPECT_EQ(::pwrite(lock, text.data(), text.size(), 0), static_cast<ssize_t>(text.size()));
}

}  // namespace verrowin::testing
