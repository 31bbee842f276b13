// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <string_view>

namespace verrowin::testing {

// Points VERROWIN_SAVE_DIR at a fresh temporary folder, once per process and
// before any location is worked out; later calls return the same folder.
// The folder goes when the process ends.
const std::filesystem::path& temporarySupportFolder();

// Empties the support folder between tests.
void clearSupportFolder();

// Writes the save of the slot (0 to 9) into Paths::saves().
void writeSaveSlot(int slot, std::string_view name);

}  // namespace verrowin::testing
