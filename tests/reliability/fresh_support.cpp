/*
 * Keeps one temporary folder until the process ends and, on the first call only, points the
 * support location into it.
 */
#include "fresh_support.h"

#include <stdlib.h>

#include "files/paths.h"
#include "support/temp_folder.h"

namespace verrowin::testing {

const std::filesystem::path& freshSupport() {
  static TempFolder folder;
  static const bool pointed = ::setenv("VERROWIN_SAVE_DIR", (folder / "support").c_str(), 1) == 0;
  (void)pointed;
  return Paths::support();
}

}  // namespace verrowin::testing
