// SPDX-License-Identifier: GPL-3.0-or-later
// The settings file from any bytes: reading never fails, writing and reading
// again gives the same lines, a key set reads back exactly when the file can
// hold its value, and every line without the key keeps its bytes.
//
// Input: a key and a value, each ended by a backslash and "n" (a doubled
// backslash stands for one), then the file's bytes.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>

#include "files/ini_file.h"
#include "model/settings.h"
#include "scratch.h"

namespace {

using verrowin::IniFile;
using verrowin::Settings;
using verrowin::fuzzing::require;

std::vector<std::string> linesWithout(const std::vector<std::string>& lines, const std::string& key) {
  std::vector<std::string> kept;
  std::copy_if(lines.begin(), lines.end(), std::back_inserter(kept), [&key](const std::string& line) {
    auto pair = IniFile::parse(line);
    return !pair || pair->first != key;
  });
  return kept;
}

// A key the tests can use: one that a line "key=v" carries unchanged.
bool usableKey(const std::string& key) {
  std::string line = key + "=v";
  auto pair = IniFile::parse(line);
  return key.find('\n') == std::string::npos && pair && pair->first == key && Settings::canStore(key);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider input(data, size);
  std::string key = input.ConsumeRandomLengthString(64);
  std::string value = input.ConsumeRandomLengthString(512);
  std::string bytes = input.ConsumeRemainingBytesAsString();
  const std::filesystem::path& folder = verrowin::fuzzing::scratch();
  verrowin::fuzzing::put(folder / "in.ini", bytes);

  IniFile file(folder / "in.ini");
  file.flag(key, false);
  require(!file.write(folder / "out.ini"), "an unchanged file writes");
  IniFile again(folder / "out.ini");
  // A file of no lines is written as one line feed, which reads as one empty line.
  std::vector<std::string> expected = file.lines.empty() ? std::vector<std::string>{""} : file.lines;
  require(again.lines == expected, "writing and reading again gives the same lines");

  if (!usableKey(key)) return 0;
  IniFile changed = file;
  changed.set(key, value);
  require(linesWithout(changed.lines, key) == linesWithout(file.lines, key), "lines without the key keep their bytes");
  require(!changed.write(folder / "out.ini"), "a changed file writes");
  IniFile reread(folder / "out.ini");
  bool readsBack = reread.string(key) == value && linesWithout(reread.lines, key) == linesWithout(file.lines, key);
  require(readsBack == Settings::canStore(value), "a key set reads back exactly when the file holds its value");
  return 0;
}
