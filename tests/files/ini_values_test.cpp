// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/ini_values.h"

#include <gtest/gtest.h>

#include <array>

#include "files/ini_file.h"
#include "support/files.h"
#include "support/temp_folder.h"

namespace verrowin {
namespace {

using testing::TempFolder;
using testing::writeFile;

// A start reads the few values it needs without keeping the lines: each
// of them must be what the whole file says.
TEST(IniValues, GiveWhatTheWholeFileGivesForTheKeysAskedFor) {
  // No row's file has the key "absent", so the comparison also covers a key without any line: both
  // classes must then give no string and the same fallback flag.
  constexpr std::array<std::string_view, 4> keys = {"cd", "smooth", "scale", "absent"};
  // The rows hold bytes but no expected values, because IniFile's answers are the measure. The odd
  // lines cover a key in other case, a line without "=", and an "=" with nothing before it.
  const std::pair<const char*, std::string> rows[] = {
      {"empty", ""},
      {"plain", "cd=/discs/A\nsmooth=0\n"},
      {"last line wins", "smooth=1\nscale=fit\nsmooth=0\nscale=pixel\n"},
      {"spaces, comments and CR LF", "  cd = /a b  # note\r\n# smooth=0\r\nsmooth = yes\r\n"},
      {"other keys and odd lines", "[x]\nSMOOTH=0\nscale\n=1\nengine=7\nscale=smooth"},
      {"no final line feed", "cd=/x\nsmooth=0"},
      {"not UTF-8", "cd=\xE9t\xE9\nsmooth=0\n"},
  };
  for (const auto& [name, bytes] : rows) {
    SCOPED_TRACE(name);
    TempFolder folder;
    writeFile(folder / "verrowin.ini", bytes);
    const IniFile whole(folder / "verrowin.ini");
    const IniValues values(folder / "verrowin.ini", keys);
    for (std::string_view key : keys) {
      EXPECT_EQ(values.string(key), whole.string(key)) << key;
      // Both get the same fallback, so a key without a usable value must fall back in both.
      EXPECT_EQ(values.flag(key, true), whole.flag(key, true)) << key;
    }
  }
}

// A key that is in the file but not in the list reads like one the file lacks, so a caller has to
// list whatever it will ask for.
TEST(IniValues, KnowOnlyTheKeysAskedFor) {
  TempFolder folder;
  writeFile(folder / "verrowin.ini", "cd=/x\nsmooth=0\n");
  constexpr std::array<std::string_view, 1> keys = {"cd"};
  const IniValues values(folder / "verrowin.ini", keys);
  EXPECT_EQ(values.string("cd"), "/x");
  EXPECT_EQ(values.string("smooth"), std::nullopt);
}

// Construction from a path that isn't there goes through without throwing.
TEST(IniValues, AMissingFileHasNone) {
  TempFolder folder;
  constexpr std::array<std::string_view, 1> keys = {"cd"};
  EXPECT_EQ(IniValues(folder / "none.ini", keys).string("cd"), std::nullopt);
}

}  // namespace
}  // namespace verrowin
