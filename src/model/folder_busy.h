// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/status.h"
#include "platform/folder_lock.h"

namespace verrowin {

// Why the support folder's lock could not be taken, for the user: what
// its other holder is doing, or the system's cause.
Status folderBusy(const FolderLock::Attempt& attempt);

// The game runs, but no thread can be started to wait for its end.
Status cannotFollowTheGame();

}  // namespace verrowin
