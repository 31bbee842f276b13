// SPDX-License-Identifier: GPL-3.0-or-later
// A save slot holding any bytes of any length: listing the saves never
// fails, and the slot is listed exactly when its first 242 bytes pass the
// checks, with the name its first bytes spell, as valid UTF-8.
#include <stdlib.h>

#include "files/paths.h"
#include "files/saved_game.h"
#include "files/text.h"
#include "scratch.h"

namespace {

using verrowin::fuzzing::require;

bool passesChecks(std::string_view bytes) {
  return bytes.size() >= 242 && bytes[240] == 0 && bytes[241] == 0 && bytes[0] != 0;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  ::setenv("VERROWIN_SAVE_DIR", verrowin::fuzzing::scratch().c_str(), 1);
  std::filesystem::create_directories(verrowin::Paths::saves());
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  verrowin::fuzzing::put(verrowin::Paths::saves() / "3.sav", bytes);
  std::vector<verrowin::SavedGame> saves = verrowin::SavedGame::all();
  require(saves.size() == (passesChecks(bytes) ? 1u : 0u), "listed exactly when the header passes the checks");
  if (saves.empty()) return 0;
  const verrowin::SavedGame& save = saves.front();
  require(save.slot == 3, "the slot is the file's number");
  require(verrowin::isValidUtf8(save.name), "the name is valid UTF-8");
  std::string_view field = bytes.substr(0, 15);
  field = field.substr(0, field.find('\0'));
  require(!save.name.empty() && (!verrowin::isValidUtf8(field) || save.name == field),
          "a name of valid UTF-8 is its bytes up to the first zero");
  return 0;
}
