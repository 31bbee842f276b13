// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/child_process.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <sstream>
#include <thread>

#include "platform/cancellation.h"
#include "platform/environment.h"
#include "platform/log_file.h"
#include "support/files.h"
#include "support/temp_folder.h"

namespace verrowin {
namespace {

using testing::readFile;
using testing::TempFolder;

// Starts real child processes with runChild and spawnChild and checks what the child received and
// how it ended. Many tests run CHILD_PROBE, which learns from PROBE_REPORT where to write its
// report; reportLines then picks the lines with one prefix, such as "arg:" or "fd:", and strips
// it. Other PROBE_ variables choose the probe's output and its end. The thread and cancellation
// tests run /bin/sh scripts instead. runChild waits for the end itself, while a child from
// spawnChild has to be collected with waitForChild.
std::vector<std::string> reportLines(const std::filesystem::path& report, std::string_view prefix) {
  std::istringstream in(readFile(report));
  std::vector<std::string> found;
  for (std::string line; std::getline(in, line);) {
    if (line.starts_with(prefix)) found.push_back(line.substr(prefix.size()));
  }
  return found;
}

class ChildProcess : public ::testing::Test {
 protected:
  // Extra settings are NAME=value strings added after the report's path, so a test steers the
  // probe without changing this process's own environment.
  ChildSpec probe(std::vector<std::string> extraEnvironment = {}) {
    ChildSpec command;
    command.executable = CHILD_PROBE;
    std::vector<std::string> environment = environmentWith("PROBE_REPORT", report.string());
    environment.insert(environment.end(), extraEnvironment.begin(), extraEnvironment.end());
    command.environment = environment;
    return command;
  }

  TempFolder folder;
  // Must stay declared after folder: members are initialised in order of declaration, and this one
  // uses folder's path.
  std::filesystem::path report = folder / "report.txt";
};

TEST_F(ChildProcess, PassesEachArgumentWhole) {
  ChildSpec command = probe();
  // An empty string, spaces, quotes and a command substitution must each arrive as one unchanged
  // argument, which a shell in between would split or expand. The report also lists argument zero,
  // the program itself.
  command.arguments = {"--check", "/Volumes/My Disc", "", "a\"b'c$(x)", "CD=x y"};
  RunResult result = runChild(command);
  ASSERT_TRUE(result.started());
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(reportLines(report, "arg:"),
            (std::vector<std::string>{CHILD_PROBE, "--check", "/Volumes/My Disc", "", "a\"b'c$(x)", "CD=x y"}));
}

TEST_F(ChildProcess, RunsInTheGivenFolderWithTheGivenEnvironment) {
  ChildSpec command = probe({"EXTRA=with space"});
  std::filesystem::create_directory(folder / "work dir");
  command.workingDirectory = folder / "work dir";
  ASSERT_TRUE(runChild(command).started());
  EXPECT_EQ(reportLines(report, "cwd:"), std::vector<std::string>{(folder / "work dir").string()});
  std::vector<std::string> environment = reportLines(report, "env:");
  EXPECT_NE(std::find(environment.begin(), environment.end(), "EXTRA=with space"), environment.end());
}

TEST_F(ChildProcess, InheritsOurEnvironmentWhenNoneIsGiven) {
  // The command sets no environment, so the probe finds its report only if this variable is
  // inherited.
  setenv("PROBE_REPORT", report.c_str(), 1);
  setenv("VERROWIN_INHERITED", "yes", 1);
  ChildSpec command;
  command.executable = CHILD_PROBE;
  ASSERT_TRUE(runChild(command).started());
  unsetenv("PROBE_REPORT");
  std::vector<std::string> environment = reportLines(report, "env:");
  EXPECT_NE(std::find(environment.begin(), environment.end(), "VERROWIN_INHERITED=yes"), environment.end());
}

TEST_F(ChildProcess, SendsBothStreamsIntoOneLog) {
  std::filesystem::path log = folder / "logs" / "build.log";
  // The old text shows that opening the log empties it: the exact comparison below would fail if
  // output were appended.
  testing::writeFile(log, "an earlier build's output\n");
  LogFile file(log);
  ASSERT_GE(file.descriptor(), 0);
  ChildSpec command = probe({"PROBE_STDOUT=to stdout\n", "PROBE_STDERR=to stderr\n"});
  // Both streams go to one descriptor, so the second text must land after the first and not over
  // it.
  command.standardOutput = command.standardError = ChildStream::into(file.descriptor());
  ASSERT_TRUE(runChild(command).started());
  EXPECT_EQ(readFile(log), "to stdout\nto stderr\n");
}

TEST_F(ChildProcess, DiscardsOutputToTheNullDevice) {
  ASSERT_TRUE(runChild(probe({"PROBE_STDOUT=lost"})).started());
  EXPECT_EQ(reportLines(report, "out1:"), std::vector<std::string>{"/dev/null"});
  EXPECT_EQ(reportLines(report, "out2:"), std::vector<std::string>{"/dev/null"});
}

TEST_F(ChildProcess, StartsCleanWhateverOurSignalsAndDescriptors) {
  // Blocked and ignored signals survive an exec, and so does a descriptor without O_CLOEXEC.
  // Unless the start resets them, the probe would list them under "blocked:", "ignored:" and
  // "fd:".
  sigset_t block, previous;
  sigemptyset(&block);
  sigaddset(&block, SIGUSR1);
  sigaddset(&block, SIGCHLD);
  pthread_sigmask(SIG_BLOCK, &block, &previous);
  auto oldPipe = signal(SIGPIPE, SIG_IGN);
  auto oldHangup = signal(SIGHUP, SIG_IGN);
  int leaked = ::open("/dev/null", O_RDONLY);  // no O_CLOEXEC on purpose

  RunResult result = runChild(probe());

  ::close(leaked);
  // Our own signal state is put back before the assertions, because a failed ASSERT_TRUE leaves
  // the test at once and later tests would inherit the changes.
  signal(SIGHUP, oldHangup);
  signal(SIGPIPE, oldPipe);
  pthread_sigmask(SIG_SETMASK, &previous, nullptr);
  ASSERT_TRUE(result.started());
  EXPECT_EQ(reportLines(report, "blocked:"), std::vector<std::string>{});
  EXPECT_EQ(reportLines(report, "ignored:"), std::vector<std::string>{});
  EXPECT_EQ(reportLines(report, "fd:"), std::vector<std::string>{});
}

TEST_F(ChildProcess, ReportsTheExitStatusOrTheSignal) {
  // A child ended by a signal reports the bare signal number: SIGKILL gives 9, not the 137 a shell
  // would show.
  const std::pair<std::string, ExitStatus> rows[] = {
      {"PROBE_EXIT=0", 0}, {"PROBE_EXIT=3", 3}, {"PROBE_EXIT=255", 255}, {"PROBE_SIGNAL=15", 15}, {"PROBE_SIGNAL=9", 9},
  };
  for (const auto& [setting, status] : rows) {
    SCOPED_TRACE(setting);
    RunResult result = runChild(probe({setting}));
    ASSERT_TRUE(result.started());
    EXPECT_EQ(result.status, status);
  }
}

TEST_F(ChildProcess, ExplainsWhyAChildCannotStart) {
  testing::writeFile(folder / "not-executable", "#!/bin/sh\n");
  // Executing a folder is refused with the same error as a file without the execute bit, hence the
  // two equal reasons.
  const std::pair<std::filesystem::path, std::errc> rows[] = {
      {folder / "missing", std::errc::no_such_file_or_directory},
      {folder / "not-executable", std::errc::permission_denied},
      {folder.path(), std::errc::permission_denied},
  };
  for (const auto& [executable, reason] : rows) {
    SCOPED_TRACE(executable);
    ChildSpec command;
    command.executable = executable;
    RunResult result = runChild(command);
    // A failed exec has to come back as a start error, not as the exit status of a child that ran.
    EXPECT_FALSE(result.started());
    EXPECT_EQ(result.startError, reason);
    EXPECT_FALSE(result.startError.message().empty());
  }
}

TEST_F(ChildProcess, AChildInItsOwnSessionLeavesOurs) {
  ChildSpec command = probe();
  command.ownSession = true;
  Spawned spawned = spawnChild(command);
  ASSERT_FALSE(spawned.error);
  EXPECT_EQ(waitForChild(spawned.pid), 0);
  // The leader of a new session has a session id equal to its own pid.
  EXPECT_EQ(reportLines(report, "sid:"), std::vector<std::string>{std::to_string(spawned.pid)});
}

// The death signal follows the thread that started the child: one started
// on a background thread that has ended since must still run.
TEST_F(ChildProcess, AChildOutlivesTheThreadThatStartedIt) {
  // The script blocks reading this FIFO until the test writes, so the child cannot have finished
  // before its starting thread is gone.
  const std::filesystem::path go = folder / "go";
  ASSERT_EQ(::mkfifo(go.c_str(), 0600), 0);
  // Held open both ways, so that neither end waits for the other.
  const int feed = ::open(go.c_str(), O_RDWR | O_CLOEXEC);
  ASSERT_GE(feed, 0);
  ChildSpec command;
  command.executable = "/bin/sh";
  // With sh -c, the first operand after the script becomes $0, so the path reaches the script
  // without being quoted into it.
  command.arguments = {"-c", "read -r _ <\"$0\"; exit 7", go.string()};
  Spawned spawned;
  pid_t starter = -1;
  std::thread([&] {
    starter = ::gettid();
    spawned = spawnChild(command);
  }).join();
  ASSERT_FALSE(spawned.error) << spawned.error.message();
  // Its task goes only once its end has been dealt with, death signals
  // included.
  while (std::filesystem::exists("/proc/self/task/" + std::to_string(starter))) std::this_thread::yield();
  ASSERT_EQ(::write(feed, "go\n", 3), 3);
  // Status 7 shows that the child read the line and left by itself; a death signal would have
  // given that signal's number.
  EXPECT_EQ(waitForChild(spawned.pid), 7);
  ::close(feed);
}

TEST_F(ChildProcess, ALogThatCannotBeOpenedIsAbsent) {
  // A path that runs through a plain file and a path that is itself a folder must both give
  // descriptor -1, without an exception.
  testing::writeFile(folder / "file", "");
  EXPECT_EQ(LogFile(folder / "file" / "under-a-file.log").descriptor(), -1);
  std::filesystem::create_directory(folder / "a folder.log");
  EXPECT_EQ(LogFile(folder / "a folder.log").descriptor(), -1);
}

// One script to cancel, with the signal number its end must report.
struct CancelCase {
  const char* name;
  const char* script;
  ExitStatus endedBy;
};

class CancellingAChild : public ::testing::TestWithParam<CancelCase> {};

TEST_P(CancellingAChild, EndsItsGroupWithTermThenKill) {
  ChildSpec command;
  command.executable = "/bin/sh";
  command.arguments = {"-c", GetParam().script};
  Cancellation cancellation;
  ChildWatch watch;
  watch.cancellation = &cancellation;
  // The grace is the time between TERM and KILL. Kept short, it lets the row that ignores TERM
  // finish quickly.
  watch.grace = std::chrono::milliseconds(50);
  watch.interval = std::chrono::milliseconds(10);
  int ticks = 0;
  watch.tick = [&] {
    // Cancelling from the first tick places the request inside runChild's wait, when the child has
    // already been started.
    if (++ticks == 1) cancellation.cancel();
  };
  RunResult result = runChild(command, watch);
  ASSERT_TRUE(result.started());
  EXPECT_TRUE(result.cancelled);
  EXPECT_EQ(result.status, GetParam().endedBy);
}

// With exec the shell becomes the sleep, which dies of TERM. In the other row the ignored TERM is
// inherited by the shell's children, so shell and sleep both outlast it until KILL.
INSTANTIATE_TEST_SUITE_P(Children, CancellingAChild,
                         ::testing::Values(CancelCase{"Obeying", "exec sleep 30", SIGTERM},
                                           CancelCase{"IgnoringTerm", "trap '' TERM; sleep 30; sleep 30", SIGKILL}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CancelledWork, NeverStartsItsChild) {
  TempFolder folder;
  ChildSpec command;
  // touch leaves a file behind as soon as it runs, so a missing file shows that no child ran, not
  // just that one was stopped early.
  command.executable = "/usr/bin/touch";
  command.arguments = {(folder / "started").string()};
  Cancellation cancellation;
  cancellation.cancel();
  ChildWatch watch;
  watch.cancellation = &cancellation;
  RunResult result = runChild(command, watch);
  EXPECT_TRUE(result.cancelled);
  EXPECT_FALSE(std::filesystem::exists(folder / "started"));
}

}  // namespace
}  // namespace verrowin
