// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/ini_file.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <thread>

#include "support/files.h"
#include "support/temp_folder.h"

namespace verrowin {
namespace {

using testing::readFile;
using testing::TempFolder;
using testing::writeFile;

// Checks IniFile against real files in temporary folders and against line lists set in memory. The
// tests cover how bytes split into lines and come back, what a single line parses to, how lookups
// choose among duplicate keys, and how setting a key edits the lines. The later ones turn to the
// disk: missing folders, a write that fails part-way, files that are not regular, and a reader
// running beside a writer. A write returns an error code, so false means it succeeded.
IniFile fromBytes(const TempFolder& folder, std::string_view bytes) {
  writeFile(folder / "verrowin.ini", bytes);
  return IniFile(folder / "verrowin.ini");
}

// One file's bytes, the lines they must be read as, and the bytes that writing those lines must
// give. The last can differ from the first, since writing ends the final line with a line feed.
struct RoundTrip {
  const char* name;
  std::string bytes;
  std::vector<std::string> lines;
  std::string written;
};

class IniRoundTrip : public ::testing::TestWithParam<RoundTrip> {};

TEST_P(IniRoundTrip, ReadsLinesAndWritesThemBack) {
  TempFolder folder;
  const RoundTrip& row = GetParam();
  IniFile file = fromBytes(folder, row.bytes);
  EXPECT_EQ(file.lines, row.lines);
  ASSERT_FALSE(file.write(folder / "out.ini"));
  EXPECT_EQ(readFile(folder / "out.ini"), row.written);
}

// A final line feed ends the last line and starts no new one: "a=1\n\n" gives "a=1" and "", not
// three lines. A carriage return stays part of its line, which is how CR LF files keep their
// bytes. Bytes that are not UTF-8 give no lines at all, and no lines are written as a single line
// feed. The names become test names, for which GoogleTest wants plain letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Format, IniRoundTrip,
    ::testing::Values(RoundTrip{"empty", "", {}, "\n"}, RoundTrip{"plain", "a=1\nb=2\n", {"a=1", "b=2"}, "a=1\nb=2\n"},
                      RoundTrip{"noFinalLineFeed", "a=1\nb=2", {"a=1", "b=2"}, "a=1\nb=2\n"},
                      RoundTrip{"twoFinalLineFeeds", "a=1\n\n", {"a=1", ""}, "a=1\n\n"},
                      RoundTrip{"innerBlankLines", "\n\na=1\n", {"", "", "a=1"}, "\n\na=1\n"},
                      RoundTrip{"loneCarriageReturn", "a=1\rb=2\n", {"a=1\rb=2"}, "a=1\rb=2\n"},
                      RoundTrip{"crLfKeepsBytes", "x=1\r\n# note\r\n", {"x=1\r", "# note\r"}, "x=1\r\n# note\r\n"},
                      RoundTrip{"accentedPath",
                                "cd=/Users/Zoë/Jeux/Disque\n",
                                {"cd=/Users/Zoë/Jeux/Disque"},
                                "cd=/Users/Zoë/Jeux/Disque\n"},
                      RoundTrip{"notUtf8", "cd=\xE9t\xE9\n", {}, "\n"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(IniFile, MissingFileHasNoLines) {
  TempFolder folder;
  IniFile file(folder / "absent.ini");
  EXPECT_TRUE(file.lines.empty());
  EXPECT_FALSE(file.unreadable());
}

struct Parse {
  std::string line;
  // Key and value after trimming, or nothing for a line that carries no key.
  std::optional<std::pair<std::string, std::string>> carries;
};

TEST(IniFile, ParsesKeyLines) {
  // A # cuts the line before the = is looked for, so "key#=value" has no = left and carries
  // nothing. The first = splits, so "path=a=b" keeps "a=b" as its value. Trimming covers Unicode
  // spaces too. A carriage return goes at the end of the line but stays at the start of a value.
  // An empty value is still a value; an empty key is none.
  const Parse rows[] = {
      {" smooth =  1 ", std::pair{"smooth", "1"}},
      {"smooth=1 # note", std::pair{"smooth", "1"}},
      {"# smooth=1", std::nullopt},
      {"smooth", std::nullopt},
      {"=1", std::nullopt},
      {"  = 1", std::nullopt},
      {"path=a=b", std::pair{"path", "a=b"}},
      {"key#=value", std::nullopt},
      {"\tkey\t=\tvalue\t", std::pair{"key", "value"}},
      {"\u00A0key\u2003=\u3000value\u00A0", std::pair{"key", "value"}},
      {"fullscreen=1\r", std::pair{"fullscreen", "1"}},
      {"key=\rvalue", std::pair{"key", "\rvalue"}},
      {"[section]", std::nullopt},
      {"; k=v", std::pair{"; k", "v"}},
      {"k=", std::pair{"k", ""}},
  };
  for (const Parse& row : rows) {
    SCOPED_TRACE(row.line);
    auto parsed = IniFile::parse(row.line);
    // Stops here on a mismatch, as the lines below read the expected pair whenever a pair was
    // parsed.
    ASSERT_EQ(parsed.has_value(), row.carries.has_value());
    if (parsed) {
      EXPECT_EQ(parsed->first, row.carries->first);
      EXPECT_EQ(parsed->second, row.carries->second);
    }
  }
}

TEST(IniFile, LastLineWithTheKeyWinsAndKeysAreCaseSensitive) {
  IniFile file;
  file.lines = {"a", "smooth=0", "SMOOTH=7", "b", "smooth=1"};
  EXPECT_EQ(file.string("smooth"), "1");
  EXPECT_EQ(file.string("SMOOTH"), "7");
  EXPECT_EQ(file.string("Smooth"), std::nullopt);
}

TEST(IniFile, FlagRule) {
  // A number counts when the whole value is a signed 64-bit integer, and is true unless zero:
  // 9223372036854775807 is true, while one more no longer fits and is false. Words match in any
  // case.
  const std::pair<const char*, bool> rows[] = {
      {"1", true},
      {"01", true},
      {"+7", true},
      {"-1", true},
      {"YES", true},
      {"True", true},
      {"ON", true},
      {"0", false},
      {"-0", false},
      {"no", false},
      {"false", false},
      {"off", false},
      {"", false},
      {"maybe", false},
      {"99999999999999999999", false},
      {"9223372036854775807", true},
      {"-9223372036854775808", true},
      {"9223372036854775808", false},
      {"+", false},
      {"1.0", false},
      {" 1", true},  // trimmed by the reader
  };
  for (const auto& [value, expected] : rows) {
    SCOPED_TRACE(value);
    IniFile file;
    file.lines = {std::string("k=") + value};
    // The fallback is the opposite of the expected answer, so returning it cannot pass. "maybe" is
    // asked with true and must give false: an unknown word is not treated as an absent key.
    EXPECT_EQ(file.flag("k", !expected), expected);
  }
  IniFile empty;
  EXPECT_TRUE(empty.flag("k", true));
  EXPECT_FALSE(empty.flag("k", false));
}

TEST(IniFile, SetReplacesTheFirstLineAndDropsTheOthers) {
  IniFile file;
  file.lines = {"# head", "smooth=0 # old", "other=1", "", "smooth=1", "tail"};
  // The whole first line is rewritten, so its "# old" comment goes as well.
  file.set("smooth", "0");
  EXPECT_EQ(file.lines, (std::vector<std::string>{"# head", "smooth=0", "other=1", "", "tail"}));
}

TEST(IniFile, SetAppendsAnAbsentKeyAtTheVeryEnd) {
  IniFile file;
  file.lines = {"a=1", "# trailing comment", ""};
  file.set("b", "2");
  EXPECT_EQ(file.lines, (std::vector<std::string>{"a=1", "# trailing comment", "", "b=2"}));
}

// The value the lines give a key, found by reading them all: what every
// lookup must agree with however many sets came before it.
std::optional<std::string> lastValueIn(const std::vector<std::string>& lines, std::string_view key) {
  // Later lines overwrite earlier ones: "fps=60" followed by "fps=30" gives "30".
  std::optional<std::string> value;
  for (const std::string& line : lines)
    if (auto pair = IniFile::parse(line); pair && pair->first == key) value = std::string(pair->second);
  return value;
}

TEST(IniFile, LookupsAgreeWithTheLinesAfterEverySet) {
  TempFolder folder;
  IniFile file = fromBytes(folder, "# engine\nscale=2\r\nfps = 60 # capped\nscale=3\n\nname=a\nfps=30\n");
  const std::pair<const char*, const char*> sets[] = {
      {"fps", "50"},    // the first of two lines, whose second goes
      {"name", "b"},    // the only line
      {"new", "1"},     // appended
      {"new", "2"},     // the appended line again
      {" scale", "9"},  // written as a line that carries "scale"
      {"scale", "4"},   // the two lines that carry it now
      {"x#y", "z"},     // written as a line that carries no key
      {"fps", "40"},
  };
  const char* keys[] = {"fps", "name", "new", "scale", " scale", "x#y", "x", "engine"};
  for (const auto& [key, value] : sets) {
    SCOPED_TRACE(key);
    file.set(key, value);
    // Asks for all the keys, not just the one set, so a set that disturbs another key's lookup
    // shows at once. "x#y" must stay absent even after being set, because its line parses to no
    // key.
    for (const char* looked : keys) EXPECT_EQ(file.string(looked), lastValueIn(file.lines, looked)) << looked;
  }
  EXPECT_EQ(file.lines, (std::vector<std::string>{"# engine", "scale=4", "fps=40", "", "name=b", "new=2", "x#y=z"}));
  ASSERT_FALSE(file.write(folder / "verrowin.ini"));
  IniFile again(folder / "verrowin.ini");
  for (const char* looked : keys) EXPECT_EQ(again.string(looked), file.string(looked)) << looked;
}

TEST(IniFile, WriteCreatesMissingFolders) {
  TempFolder folder;
  IniFile file;
  file.set("k", "v");
  ASSERT_FALSE(file.write(folder / "a" / "b" / "verrowin.ini"));
  EXPECT_EQ(readFile(folder / "a" / "b" / "verrowin.ini"), "k=v\n");
}

TEST(IniFile, FailedWriteLeavesTheOldFileByteForByte) {
  TempFolder folder;
  const std::string old = "old=1\r\n# kept\n";
  writeFile(folder / "verrowin.ini", old);
  // A file-size limit makes the write fail part-way, for root too; the
  // write runs in a child so that the limit stays there.
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // By default this signal kills the process at the limit; ignored, it lets the write fail with
    // an error instead.
    signal(SIGXFSZ, SIG_IGN);
    // In bytes: the old file's 14 fit, the new value's 4096 do not.
    rlimit limit{64, 64};
    setrlimit(RLIMIT_FSIZE, &limit);
    IniFile file(folder / "verrowin.ini");
    file.set("old", std::string(4096, 'x'));
    // Leaves without running the exit handlers or flushing the buffers copied from the parent; the
    // status alone carries the result.
    _exit(file.write(folder / "verrowin.ini") == std::errc::file_too_large ? 0 : 1);
  }
  int status = 0;
  waitpid(child, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_EQ(readFile(folder / "verrowin.ini"), old);
  // The old file is the sole entry, so the failed write left no temporary file beside it.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 1);
}

TEST(IniFile, WriteIntoAFileInPlaceOfTheFolderFails) {
  TempFolder folder;
  writeFile(folder / "support", "not a folder");
  IniFile file;
  EXPECT_TRUE(file.write(folder / "support" / "verrowin.ini"));
  EXPECT_EQ(readFile(folder / "support"), "not a folder");
}

TEST(IniFile, NonRegularFilesReadAsNoLinesWithoutBlocking) {
  TempFolder folder;
  std::filesystem::create_directory(folder / "dir.ini");
  // Opening a FIFO to read normally waits for a writer, and /dev/zero never ends, so reading
  // either like a plain file would hang the test.
  ASSERT_EQ(mkfifo((folder / "fifo.ini").c_str(), 0600), 0);
  EXPECT_TRUE(IniFile(folder / "dir.ini").lines.empty());
  EXPECT_TRUE(IniFile(folder / "fifo.ini").lines.empty());
  EXPECT_TRUE(IniFile("/dev/zero").lines.empty());
}

TEST(IniFile, UnreadableIsOnlyForRegularFilesThatFailToDecode) {
  TempFolder folder;
  writeFile(folder / "bad.ini", "cd=\xFF\n");
  std::filesystem::create_directory(folder / "dir.ini");
  EXPECT_TRUE(IniFile(folder / "bad.ini").unreadable());
  EXPECT_FALSE(IniFile(folder / "dir.ini").unreadable());
  EXPECT_FALSE(fromBytes(folder, "a=1\n").unreadable());
}

TEST(IniFile, AReaderNeverSeesAPartialFile) {
  TempFolder folder;
  std::filesystem::path path = folder / "verrowin.ini";
  IniFile small, large;
  small.lines = {"size=small"};
  // Some 400 kilobytes against a dozen bytes, so a file replaced in place would be caught half
  // written.
  for (int i = 0; i < 20000; ++i) large.lines.push_back("line" + std::to_string(i) + "=some value");
  ASSERT_FALSE(small.write(path));
  std::string smallBytes = readFile(path);
  ASSERT_FALSE(large.write(path));
  std::string largeBytes = readFile(path);

  std::atomic<bool> done = false;
  std::thread writer([&] {
    // Starts with the large file and alternates; either content is a valid sight for the reader.
    for (int i = 0; i < 200; ++i) (i % 2 ? small : large).write(path);
    done = true;
  });
  int torn = 0;
  while (!done) {
    std::string seen = readFile(path);
    // A mixture, a cut-off file or an empty one all count as torn.
    if (seen != smallBytes && seen != largeBytes) ++torn;
  }
  writer.join();
  EXPECT_EQ(torn, 0);
}

}  // namespace
}  // namespace verrowin
