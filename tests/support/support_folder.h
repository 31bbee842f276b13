// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <string_view>

namespace verrowin::testing {

// Gives Paths a fresh temporary support folder and no kit, once per process,
// and names the folder in VERROWIN_SAVE_DIR for the processes a test
// starts; later calls return the same folder. The folder goes when the
// process ends.
const std::filesystem::path& temporarySupportFolder();

// Empties the support folder between tests.
void clearSupportFolder();

// Writes the save of the slot (0 to 9) into Paths::saves().
void writeSaveSlot(int slot, std::string_view name);

}  // namespace verrowin::testing
