// SPDX-License-Identifier: GPL-3.0-or-later
// The disc test on folders and entries of any name: it never fails, and a
// folder is the disc exactly when an entry's name, upper-cased by the full
// Unicode rules, is TOLVANE.EXE.
//
// Input: the folder's name and the entry's name, each ended by a backslash
// and "n" (a doubled backslash stands for one), then one byte: odd for an
// entry that is a folder.
#include <fuzzer/FuzzedDataProvider.h>
#include <unicode/locid.h>
#include <unicode/unistr.h>

#include <fstream>

#include "model/launcher_model.h"
#include "scratch.h"

namespace {

namespace fs = std::filesystem;
using verrowin::fuzzing::require;

bool isPathComponent(const std::string& name) {
  return !name.empty() && name.size() <= 255 && name != "." && name != ".." &&
         name.find_first_of(std::string_view("/\0", 2)) == std::string::npos;
}

bool upperCasesToTheGame(const std::string& name) {
  std::string upper;
  icu::UnicodeString::fromUTF8(name).toUpper(icu::Locale::getRoot()).toUTF8String(upper);
  return upper == "TOLVANE.EXE";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider input(data, size);
  std::string folderName = input.ConsumeRandomLengthString(300);
  std::string entryName = input.ConsumeRandomLengthString(300);
  bool entryIsFolder = input.ConsumeBool();

  verrowin::LauncherModel::isDisc(folderName);
  if (!isPathComponent(folderName) || !isPathComponent(entryName)) return 0;
  fs::path folder = verrowin::fuzzing::scratch() / folderName;
  fs::create_directory(folder);
  if (entryIsFolder) {
    fs::create_directory(folder / entryName);
  } else {
    verrowin::fuzzing::put(folder / entryName, "MZ");
  }
  require(verrowin::LauncherModel::isDisc(folder.string()) == upperCasesToTheGame(entryName),
          "a folder is the disc exactly when an entry upper-cases to TOLVANE.EXE");
  fs::remove_all(folder);
  return 0;
}
