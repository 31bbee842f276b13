// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/disc_test.h"

#include <filesystem>
#include <system_error>

#include "files/text.h"

namespace verrowin {

bool isDisc(std::string_view path) {
  if (path.empty()) return false;
  const std::filesystem::path folder(path);
  std::error_code error;
  // The usual spellings first, one look-up each, so that a refresh costs
  // the same whatever else the folder holds; an entry of that name counts
  // whatever it is, as it does in the listing.
  for (const char* name : {"TOLVANE.EXE", "tolvane.exe"})
    if (std::filesystem::exists(std::filesystem::symlink_status(folder / name, error))) return true;
  std::filesystem::directory_iterator entries(folder, error);
  if (error) return false;
  // Only ASCII letters can upper-case to the letters of this name, so an
  // ASCII comparison is the whole upper-case rule here.
  auto isGameExecutable = [](const std::filesystem::directory_entry& entry) {
    return lowercasedAscii(entry.path().filename().string()) == "tolvane.exe";
  };
  for (auto entry = entries; entry != std::filesystem::directory_iterator(); entry.increment(error)) {
    if (error) return false;
    if (isGameExecutable(*entry)) return true;
  }
  return false;
}

}  // namespace verrowin
