#include "support/support_folder.h"

#include <cstdlib>

#include "support/temp_folder.h"

namespace verrowin::testing {

const std::filesystem::path& temporarySupportFolder() {
  static const TempFolder folder;
  static const bool pointed = [] { return setenv("VERROWIN_SAVE_DIR", (folder / "support").c_str(), 1) == 0; }();
  (void)pointed;
  static const std::filesystem::path support = folder / "support";
  return support;
}

void clearSupportFolder() { removeTree(temporarySupportFolder()); }

}  // namespace verrowin::testing
