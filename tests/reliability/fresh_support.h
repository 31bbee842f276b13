#pragma once

#include <filesystem>

namespace verrowin::testing {

// Points VERROWIN_SAVE_DIR at a new temporary folder and gives the support
// folder. Call it before anything uses Paths: the locations are fixed at
// their first use. Helpers the test starts inherit the variable.
const std::filesystem::path& freshSupport();

}  // namespace verrowin::testing
