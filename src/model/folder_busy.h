#pragma once

#include "model/status.h"
#include "platform/folder_lock.h"

namespace verrowin {

// Why the support folder's lock is not ours to take: what its holder does.
Status folderBusy(FolderWork work);

}  // namespace verrowin
