// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/support_folder.h"

#include <cstdlib>

#include "support/files.h"
#include "support/temp_folder.h"

namespace verrowin::testing {

// Keeps one temporary support folder for the whole process, and writes saves for tests. The
// statics are built in order on the first call and destroyed in reverse, so the folder is there
// before the locations name it and outlives them.
const Locations& temporaryLocations() {
  static const TempFolder folder;
  static const Locations locations(folder / "support", std::nullopt);
  // The launchers and stand-ins a test starts read their environment.
  static const bool named = setenv("VERROWIN_SAVE_DIR", locations.support().c_str(), 1) == 0;
  (void)named;
  return locations;
}

// Removes the support folder itself, not just its contents; the temporary folder around it stays.
void clearSupportFolder() { removeTree(temporaryLocations().support()); }

void writeSaveSlot(const std::filesystem::path& saves, int slot, std::string_view name) {
  writeFile(saves / (std::to_string(slot) + ".sav"), saveSlotBytes(name));
}

}  // namespace verrowin::testing
