// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/support_folder.h"

#include <cstdlib>

#include "files/paths.h"
#include "support/files.h"
#include "support/temp_folder.h"

namespace verrowin::testing {

// Static locals run in order on the first call: the temporary folder, the path in it, the override
// for Paths, then the environment variable. They are destroyed in reverse, so the override goes
// before the folder does.
const std::filesystem::path& temporarySupportFolder() {
  static const TempFolder folder;
  static const std::filesystem::path support = folder / "support";
  static const ScopedLocations locations({support, std::nullopt});
  // The launchers and stand-ins a test starts read their environment.
  static const bool named = setenv("VERROWIN_SAVE_DIR", support.c_str(), 1) == 0;
  (void)named;
  return support;
}

// The support folder itself goes too; only the temporary folder around it stays.
void clearSupportFolder() { removeTree(temporarySupportFolder()); }

void writeSaveSlot(int slot, std::string_view name) {
  writeFile(Paths::saves() / (std::to_string(slot) + ".sav"), saveSlotBytes(name));
}

}  // namespace verrowin::testing
