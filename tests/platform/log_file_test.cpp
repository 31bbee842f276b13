// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/log_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <string>

#include "platform/capped_log.h"
#include "support/files.h"
#include "support/temp_folder.h"

namespace verrowin {
namespace {

namespace fs = std::filesystem;
using testing::readFile;
using testing::TempFolder;
using testing::writeFile;

// Checks what ends up in log files: LogFile opens a fresh log, lastLines reads the end of one, and
// CappedLog with runLogged keeps a child's output within a limit. Links and FIFOs are placed where
// a log should go to show that what they point to is left alone. The capped cases run real
// commands and compare the whole file with the expected bytes.
struct LinkCase {
  const char* name;
  std::function<void(const fs::path& target, const fs::path& log)> link;
};

class LinkInALogsPlace : public ::testing::TestWithParam<LinkCase> {};

// A log's place may hold a link to a file elsewhere, left by anyone who
// can write the folder: the new log replaces the link, never the file.
TEST_P(LinkInALogsPlace, IsReplacedAndItsTargetKept) {
  TempFolder folder;
  fs::path target = folder / "elsewhere" / "precious.txt";
  fs::path log = folder / "logs" / "build.log";
  writeFile(target, "the user's own words\n");
  // The link is made inside this folder before LogFile is constructed, so the folder has to exist
  // already.
  fs::create_directories(log.parent_path());
  GetParam().link(target, log);

  LogFile file(log);
  // In the FIFO case nobody reads the other end, so opening the FIFO itself for writing would
  // block or fail. A usable descriptor shows that it was replaced.
  ASSERT_GE(file.descriptor(), 0);
  ASSERT_EQ(::write(file.descriptor(), "output\n", 7), 7);

  EXPECT_EQ(readFile(target), "the user's own words\n");
  EXPECT_EQ(readFile(log), "output\n");
  // lstat looks at the log's own entry; stat would follow a symlink and report the target as a
  // regular file.
  struct stat info {};
  ASSERT_EQ(::lstat(log.c_str(), &info), 0);
  EXPECT_TRUE(S_ISREG(info.st_mode));
  // A log still joined to the target by a hard link would also be a regular file, but with a link
  // count of 2.
  EXPECT_EQ(info.st_nlink, 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Links, LinkInALogsPlace,
    ::testing::Values(
        LinkCase{"Symlink", [](const fs::path& target, const fs::path& log) { fs::create_symlink(target, log); }},
        LinkCase{"HardLink", [](const fs::path& target, const fs::path& log) { fs::create_hard_link(target, log); }},
        LinkCase{"Fifo", [](const fs::path&, const fs::path& log) { ::mkfifo(log.c_str(), 0600); }},
        LinkCase{"DanglingSymlink",
                 [](const fs::path& target, const fs::path& log) {
                   // Names a file that does not exist, so that following the link would create it
                   // instead of overwriting the target.
                   fs::create_symlink(target.parent_path() / "not yet", log);
                 }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LogFile, AnOlderLogIsEmptied) {
  TempFolder folder;
  writeFile(folder / "build.log", "the previous build\n");
  LogFile file(folder / "build.log");
  ASSERT_GE(file.descriptor(), 0);
  EXPECT_EQ(readFile(folder / "build.log"), "");
}

TEST(LogFile, LastLinesComeFromTheEndOfAnyLog) {
  TempFolder folder;
  std::string many;
  // Makes more than a million bytes, so the two lines asked for lie far from the start of the
  // file.
  for (int i = 1; i <= 100000; ++i) many += "line " + std::to_string(i) + "\n";
  writeFile(folder / "long.log", many);
  writeFile(folder / "short.log", "one\n\nthree");
  fs::create_symlink(folder / "short.log", folder / "link.log");
  // An empty line counts as a line, and so does a last line without a line break: the end of
  // "one\\n\\nthree" is "" and "three". A link gives nothing even though its target has lines,
  // just as a missing file does.
  const std::pair<const char*, std::vector<std::string>> rows[] = {
      {"long.log", {"line 99999", "line 100000"}},
      {"short.log", {"", "three"}},
      {"link.log", {}},
      {"missing.log", {}},
  };
  for (const auto& [name, lines] : rows) EXPECT_EQ(lastLines(folder / name, 2), lines) << name;
}

// A child that writes these bytes to its standard output.
ChildSpec printing(const std::string& bytes) {
  ChildSpec command;
  command.executable = "/bin/sh";
  // The shell takes "sh" as $0 and the bytes as $1. Printing them through %s keeps backslashes and
  // percent signs as they are and adds no line break.
  command.arguments = {"-c", "printf '%s' \"$1\"", "sh", bytes};
  return command;
}

// keep counts the bytes held at each end, so output of up to twice that size is stored whole. kept
// is the entire file expected afterwards.
struct CapCase {
  const char* name;
  std::uint64_t keep;
  ChildSpec command;
  std::string kept;
};

class CappedOutput : public ::testing::TestWithParam<CapCase> {};

TEST_P(CappedOutput, KeepsTheHeadAndTheTail) {
  TempFolder folder;
  CappedLog log(folder / "build.log", GetParam().keep);
  RunResult result = runLogged(GetParam().command, &log);
  ASSERT_TRUE(result.started());
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(readFile(folder / "build.log"), GetParam().kept);
}

// What `seq 1 100000` writes, in many reads of the pipe.
const std::string numbers = [] {
  std::string text;
  for (int i = 1; i <= 100000; ++i) text += std::to_string(i) + "\n";
  return text;
}();

ChildSpec counting() {
  ChildSpec command;
  command.executable = "/usr/bin/seq";
  command.arguments = {"1", "100000"};
  return command;
}

// With 10 bytes kept at each end, 20 bytes fit exactly; at 21 the "-" in the middle gives way to
// the marker, on a line of its own. If the head already ends in a line break, none is added:
// "head\\n\\n" is 6 bytes and " tail\\n" is 6, so of 18 bytes the 6 of "middle" are left out.
INSTANTIATE_TEST_SUITE_P(
    Sizes, CappedOutput,
    ::testing::Values(CapCase{"BelowTheCap", 10, printing("short\n"), "short\n"},
                      CapCase{"HeadAndTailExactly", 10, printing("0123456789abcdefghij"), "0123456789abcdefghij"},
                      CapCase{"OneByteOver", 10, printing("0123456789-abcdefghij"),
                              "0123456789\n[\u2026 1 bytes left out \u2026]\nabcdefghij"},
                      CapCase{"HeadEndingALine", 6, printing("head\n\nmiddle tail\n"),
                              "head\n\n[\u2026 6 bytes left out \u2026]\n tail\n"},
                      CapCase{"ManyReads", 1000, counting(),
                              numbers.substr(0, 1000) + "[\u2026 " + std::to_string(numbers.size() - 2000) +
                                  " bytes left out \u2026]\n" + numbers.substr(numbers.size() - 1000)}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CappedLog, KnowsTheLatestLineAndStage) {
  TempFolder folder;
  // Blank lines do not replace the latest line, and a carriage return ends a line just as a line
  // break does. A stage needs digits on both sides of the slash, so "[x/5]" and "[12/]" do not
  // count, while an indented "[3/10]" does and keeps its indent.
  const std::pair<std::string, LogLines> rows[] = {
      {"Demo\n[1/5] reading\n[2/5] translating\nwarning: slow\n\n", {"warning: slow", "[2/5] translating"}},
      {"compiling 50%\rcompiling 60%\r", {"compiling 60%", ""}},
      {"[x/5] no stage\n[12/] none\n  [3/10] indented\n", {"  [3/10] indented", "  [3/10] indented"}},
      {"", {"", ""}},
  };
  for (const auto& [output, lines] : rows) {
    SCOPED_TRACE(output);
    CappedLog log(folder / "build.log");
    runLogged(printing(output), &log);
    EXPECT_EQ(log.lines().latest, lines.latest);
    EXPECT_EQ(log.lines().latestStage, lines.latestStage);
  }
}

// A build's child may leave a process behind that keeps the pipe open:
// the run ends with the child all the same.
TEST(CappedLog, RunEndsWithTheChildWhileAGrandchildHoldsThePipe) {
  TempFolder folder;
  fs::path fifo = folder / "hold";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  ChildSpec command;
  command.executable = "/bin/sh";
  // Opening the FIFO blocks cat until a writer comes, so it outlives the shell that started it.
  // Its standard output goes to /dev/null, but it inherits the shell's standard error.
  command.arguments = {"-c", "cat \"$1\" >/dev/null & echo left behind", "sh", fifo.string()};
  CappedLog log(folder / "build.log");
  RunResult result = runLogged(command, &log);
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(readFile(folder / "build.log"), "left behind\n");
  // Lets the grandchild go.
  ::close(::open(fifo.c_str(), O_WRONLY | O_CLOEXEC));
}

}  // namespace
}  // namespace verrowin
