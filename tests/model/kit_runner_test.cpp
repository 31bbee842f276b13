// SPDX-License-Identifier: GPL-3.0-or-later
#include <filesystem>

#include "files/paths.h"
#include "model/kit.h"
#include "model_test.h"
#include "platform/capped_log.h"
#include "support/files.h"

namespace verrowin::testing {
namespace {

namespace fs = std::filesystem;

using KitRunner = ModelTest;

// Starts the kit's interpreter through runKit and runLogged and checks what the process was given,
// which status came back and what the log holds. The fixtures' kit records each start for
// callsOf() to read. The log argument decides where the output goes: to /dev/null without one,
// through a pipe into the file with one, and to /dev/null again if the file cannot be opened.
fs::path kit() { return fixtures() / "kit"; }

TEST_F(KitRunner, StartsTheInterpreterWithTheScriptAndEachArgumentWhole) {
  // The double space would shrink to one if the arguments were joined and split again on the way.
  ExitStatus status = LauncherModel::runKit(kit(), {"check", "/Volumes/My Disc", "two  spaces"}, std::nullopt);
  EXPECT_EQ(status, 0);
  std::vector<Call> calls = callsOf("kit.check");
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].arguments, (std::vector<std::string>{"-I", "-B", (kit() / "verrowin_kit.py").string(), "check",
                                                          "/Volumes/My Disc", "two  spaces"}));
  EXPECT_EQ(calls[0].workingDirectory, fs::current_path().string());
  EXPECT_EQ(calls[0].environment, World::environment());
  EXPECT_EQ(calls[0].standardOutput, "/dev/null");
  EXPECT_EQ(calls[0].standardError, "/dev/null");
}

// A signal comes back as its bare number, 9 for KILL and not 137 as in a shell, so the result
// alone does not tell it from an exit with status 9.
TEST_F(KitRunner, ReturnsTheStatusOrTheSignalNumber) {
  const std::pair<const char*, ExitStatus> rows[] = {{"0", 0}, {"1", 1}, {"65", 65}, {"signal KILL", 9}};
  for (const auto& [answered, expected] : rows) {
    answer("kit.build", answered);
    EXPECT_EQ(LauncherModel::runKit(kit(), {"build", "a", "b"}, std::nullopt), expected) << answered;
  }
}

TEST_F(KitRunner, LogIsEmptiedFirstAndTakesBothStreams) {
  fs::path log = World::root() / "logs" / "build.log";
  writeFile(log, "the previous build's output\n");
  writeOutput("kit.build", "compiling\n", "warning: odd\n");
  EXPECT_EQ(LauncherModel::runKit(kit(), {"build", "a", "b"}, log), 0);
  std::vector<Call> calls = callsOf("kit.build");
  ASSERT_EQ(calls.size(), 1u);
  // Through the pipe that the launcher drains into the log.
  EXPECT_TRUE(calls[0].standardOutput.starts_with("pipe:")) << calls[0].standardOutput;
  // One pipe for both streams keeps their lines in the order they were written.
  EXPECT_EQ(calls[0].standardError, calls[0].standardOutput);
  EXPECT_EQ(readFile(log), "compiling\nwarning: odd\n");
}

TEST_F(KitRunner, OutputBeyondTheCapKeepsItsHeadAndTail) {
  std::string output;
  for (int line = 1; line <= 1000; ++line) output += "compiling unit " + std::to_string(line) + "\n";
  writeOutput("kit.build", output, "error: the last words\n");
  fs::path path = World::root() / "build.log";
  // The cap counts for each end: the first 100 and the last 100 bytes stay. The last words are 22
  // bytes, so 78 bytes of the output before them fill the tail. The output is 18893 bytes, so
  // 18893 + 22 - 200 = 18715 are left out.
  CappedLog log(path, 100);
  EXPECT_EQ(runLogged(kitCommand(kit(), {"build", "a", "b"}), &log).status, 0);
  std::string tail = output.substr(output.size() - 78) + "error: the last words\n";
  // The head ends inside the sixth line (five lines of 17 bytes make 85), which is why a line
  // break comes before the marker.
  EXPECT_EQ(readFile(path), output.substr(0, 100) + "\n[\u2026 " + std::to_string(output.size() + 22 - 200) +
                                " bytes left out \u2026]\n" + tail);
  EXPECT_EQ(log.lines().latest, "error: the last words");
}

TEST_F(KitRunner, MissingInterpreterGivesMinusOneAndAnEmptyLog) {
  fs::path bare = World::root() / "bare kit";
  writeFile(bare / "kit.json", "{}");
  writeFile(bare / "verrowin_kit.py", "");
  fs::path log = World::root() / "bare.log";
  writeFile(log, "old");
  // -1 cannot be mistaken for an exit status, which is 0 to 255. The old log text must go even
  // though nothing was started, or it would pass for this run's output.
  EXPECT_EQ(LauncherModel::runKit(bare, {"build", "a", "b"}, log), -1);
  EXPECT_TRUE(fs::exists(log));
  EXPECT_EQ(readFile(log), "");
}

TEST_F(KitRunner, LogThatCannotBeOpenedStillRunsTheCommand) {
  // A folder cannot be opened for writing, so the log fails while the command itself can still
  // run.
  fs::path log = World::root() / "a folder, not a log";
  fs::create_directories(log);
  answer("kit.build", "3");
  EXPECT_EQ(LauncherModel::runKit(kit(), {"build", "a", "b"}, log), 3);
  std::vector<Call> calls = callsOf("kit.build");
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].standardOutput, "/dev/null");
}

}  // namespace
}  // namespace verrowin::testing
