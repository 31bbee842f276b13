// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <functional>
#include <string_view>

#include "platform/folder_lock.h"

namespace verrowin::testing {

// Takes the folder's lock for that work, starts a child (a sleep) that
// keeps it, lets `record` write what the lock file then says of it, and
// lets go of our own descriptor: the child is the lock's only keeper. The
// caller ends it. -1 when it could not start.
pid_t startLockKeeper(const std::filesystem::path& folder, FolderWork work,
                      const std::function<void(int lock, pid_t keeper)>& record);

// Replaces the lock file's text, as another launcher may have written it.
void writeLockText(int lock, std::string_view text);

}  // namespace verrowin::testing
