#pragma once

#include <filesystem>

namespace verrowin::testing {

// Points VERROWIN_SAVE_DIR at a fresh temporary folder, once per process and
// before any location is worked out; later calls return the same folder.
// The folder goes when the process ends.
const std::filesystem::path& temporarySupportFolder();

// Empties the support folder between tests.
void clearSupportFolder();

}  // namespace verrowin::testing
