// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/log_excerpt.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

#include "support/files.h"
#include "support/temp_folder.h"

namespace verrowin {
namespace {

using testing::TempFolder;
using testing::writeFile;

// Checks that readLog turns a log into well-formed text, holds it to a size limit and follows the
// file from one read to the next. The tests write real files in a temporary folder and hand each
// excerpt's position to the next read. The excerpt's fresh flag then tells whether its text stands
// alone or continues what was read before. Appending here keeps the same file and adds at its end,
// which is what a continued read depends on.
void append(const std::filesystem::path& path, std::string_view bytes) {
  std::ofstream(path, std::ios::binary | std::ios::app) << bytes;
}

TEST(LogExcerpt, ShowsAWholeSmallLogAsWellFormedText) {
  struct Row {
    const char* name;
    std::string bytes;
    std::string shown;
  };
  // The row with NUL bytes gives its length, since a plain literal would end at the first NUL.
  const Row rows[] = {
      {"plain", "make: *** [all] Error 2\n", "make: *** [all] Error 2\n"},
      {"invalid UTF-8", "caf\xc3 \xff\xfe end\n", "caf\ufffd \ufffd\ufffd end\n"},
      {"NUL bytes", std::string("a\0b\0\n", 5), "a\u2400b\u2400\n"},
      {"empty", "", ""},
  };
  TempFolder folder;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    writeFile(folder / "build.log", row.bytes);
    const LogExcerpt excerpt = readLog(folder / "build.log");
    EXPECT_EQ(excerpt.outcome, LogExcerpt::Outcome::Read);
    EXPECT_TRUE(excerpt.fresh);
    EXPECT_EQ(excerpt.text, row.shown);
    EXPECT_EQ(excerpt.leftOut, 0u);
    // The position counts bytes of the file, not of the text: the NUL row has 5 bytes but shows 9,
    // as each U+2400 takes three.
    EXPECT_EQ(excerpt.position.end, row.bytes.size());
  }
}

TEST(LogExcerpt, OfA64MiBLogShowsItsLast4MiBFromAWholeLine) {
  TempFolder folder;
  const std::filesystem::path log = folder / "engine-build.log";
  {
    std::ofstream out(log, std::ios::binary);
    char line[32];
    for (int i = 0; static_cast<std::uint64_t>(out.tellp()) < (std::uint64_t{64} << 20); ++i) {
      std::snprintf(line, sizeof line, "line %09d \xe2\x80\xa6 done\n", i);
      out << line;
    }
    // The length 23 keeps the NUL and what follows it in the string.
    out << std::string("bad \xff and \0 at the end\n", 23);
  }
  const std::uint64_t size = std::filesystem::file_size(log);
  const LogExcerpt excerpt = readLog(log);
  ASSERT_EQ(excerpt.outcome, LogExcerpt::Outcome::Read);
  EXPECT_LE(excerpt.position.shown, logShownLimit);
  // Starting at a whole line drops less than one line from the limit. The lines are 24 bytes long,
  // so 64 leaves room.
  EXPECT_GT(excerpt.position.shown, logShownLimit - 64);
  EXPECT_EQ(excerpt.leftOut + excerpt.position.shown, size);
  EXPECT_EQ(excerpt.text.rfind("line ", 0), 0u) << excerpt.text.substr(0, 40);
  EXPECT_TRUE(excerpt.text.ends_with("bad \ufffd and \u2400 at the end\n"));
}

TEST(LogExcerpt, FollowsAGrowingLogAndStartsAgainWhenItIsMadeAnew) {
  TempFolder folder;
  const std::filesystem::path log = folder / "engine-build.log";
  writeFile(log, "[1/3] one\n");
  LogExcerpt excerpt = readLog(log);
  ASSERT_EQ(excerpt.text, "[1/3] one\n");

  // An "é" written in two pieces shows once it is whole.
  append(log, "[2/3] caf\xc3");
  // The lone first byte of the "é" is held back, not shown as U+FFFD, and the next read starts
  // with it.
  excerpt = readLog(log, excerpt.position);
  EXPECT_FALSE(excerpt.fresh);
  EXPECT_EQ(excerpt.text, "[2/3] caf");
  append(log, "\xa9\n");
  excerpt = readLog(log, excerpt.position);
  EXPECT_FALSE(excerpt.fresh);
  EXPECT_EQ(excerpt.text, "\u00e9\n");

  excerpt = readLog(log, excerpt.position);
  EXPECT_FALSE(excerpt.fresh);
  EXPECT_EQ(excerpt.text, "");

  // The next build's log, made anew under the same name.
  std::filesystem::remove(log);
  writeFile(log, "[1/3] again\n");
  excerpt = readLog(log, excerpt.position);
  EXPECT_TRUE(excerpt.fresh);
  EXPECT_EQ(excerpt.text, "[1/3] again\n");

  // Emptied in place.
  writeFile(log, "x\n");
  // The file now has 2 bytes where the last position ended at 12, so the read can't continue from
  // there.
  excerpt = readLog(log, excerpt.position);
  EXPECT_TRUE(excerpt.fresh);
  EXPECT_EQ(excerpt.text, "x\n");
}

TEST(LogExcerpt, GrowingPastTheLimitShowsTheTailAgain) {
  TempFolder folder;
  const std::filesystem::path log = folder / "game.log";
  writeFile(log, "first\nsecond\n");
  // With a limit of 16, the first 13 bytes fit. The log then grows to 26, and its last 16 bytes
  // start inside "second", so the text starts at the next line and 13 bytes are left out.
  LogExcerpt excerpt = readLog(log, {}, 16);
  append(log, "third\nfourth\n");
  excerpt = readLog(log, excerpt.position, 16);
  EXPECT_TRUE(excerpt.fresh);
  EXPECT_EQ(excerpt.text, "third\nfourth\n");
  EXPECT_EQ(excerpt.leftOut, 13u);
}

TEST(LogExcerpt, TellsAMissingLogFromOneThatCannotBeRead) {
  TempFolder folder;
  EXPECT_EQ(readLog(folder / "none.log").outcome, LogExcerpt::Outcome::Missing);
  // A folder exists but has no bytes to read, which gives Failed and not Missing.
  EXPECT_EQ(readLog(folder.path()).outcome, LogExcerpt::Outcome::Failed);
}

}  // namespace
}  // namespace verrowin
