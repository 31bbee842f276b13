// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <string_view>

#include "files/paths.h"

namespace verrowin::testing {

// A fresh temporary support folder and no kit, once per process, for the
// models and functions a test gives them to; the folder is also named in
// VERROWIN_SAVE_DIR for the processes a test starts. Later calls return
// the same. The folder goes when the process ends.
const Locations& temporaryLocations();

// Empties the temporary support folder between tests.
void clearSupportFolder();

// Writes the save of the slot (0 to 9) into the saves folder.
void writeSaveSlot(const std::filesystem::path& saves, int slot, std::string_view name);

}  // namespace verrowin::testing
