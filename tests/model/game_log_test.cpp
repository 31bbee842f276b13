// SPDX-License-Identifier: GPL-3.0-or-later
// The game's output on its way to game.log through the log pump: capped,
// whole before the game's end is reported, and written on after the
// launcher is gone.
#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "files/paths.h"
#include "model_test.h"
#include "platform/capped_file.h"
#include "platform/self_location.h"
#include "support/files.h"
#include "support/folder_watch.h"

namespace verrowin::testing {
namespace {

namespace fs = std::filesystem;

fs::path gameLog() { return Paths::support() / "game.log"; }

SystemTools pumping(fs::path pump = executablePath()->parent_path() / "log_pump") {
  SystemTools tools;
  tools.logPump = std::move(pump);
  return tools;
}

// The processes pumping into the log, found by their command lines.
std::vector<pid_t> pumpsOf(const fs::path& log) {
  const std::string wanted = "--log-pump" + std::string(1, '\0') + log.string() + std::string(1, '\0');
  std::vector<pid_t> pumps;
  for (const fs::directory_entry& entry : fs::directory_iterator("/proc")) {
    const std::string name = entry.path().filename();
    if (name.find_first_not_of("0123456789") != std::string::npos) continue;
    std::string commandLine;
    try {
      commandLine = readFile(entry.path() / "cmdline");
    } catch (const std::exception&) {
      continue;  // gone meanwhile
    }
    if (commandLine.ends_with(wanted)) pumps.push_back(std::stoi(name));
  }
  return pumps;
}

bool holdsFile(pid_t pid, const fs::path& file) {
  for (const fs::directory_entry& entry : fs::directory_iterator("/proc/" + std::to_string(pid) + "/fd")) {
    std::error_code error;
    if (fs::read_symlink(entry.path(), error) == file) return true;
  }
  return false;
}

class GameLog : public ModelTest {
 protected:
  LauncherModel& readyModel(SystemTools tools) {
    World::installEngine();
    m_disc = makeDisc("My Disc");
    writeSettings("cd=" + m_disc.string() + "\n");
    LauncherModel& model = makeModel(std::move(tools));
    m_loop.drain();
    return model;
  }
};

TEST_F(GameLog, KeepsTheFirstAndLastPartOfAFloodAndItsLastWords) {
  constexpr std::uint64_t keep = CappedFile::defaultKeep;
  std::string flood;
  for (int line = 0; flood.size() < 2 * keep + (std::uint64_t{8} << 20); ++line)
    flood += "line " + std::to_string(line) + " of the game's chatter\n";
  const std::string lastWords = "the last words\n";
  writeOutput("engine.play", flood, lastWords);
  answer("engine.play", "3");
  LauncherModel& model = readyModel(pumping());
  model.play();
  ASSERT_TRUE(m_loop.runUntil([&] { return !model.playing(); }));

  const std::string log = readFile(gameLog());
  const std::uint64_t leftOut = flood.size() + lastWords.size() - 2 * keep;
  EXPECT_LT(log.size(), 2 * keep + 100);
  EXPECT_EQ(log.substr(0, 1000), flood.substr(0, 1000));
  EXPECT_NE(log.find("[\u2026 " + std::to_string(leftOut) + " bytes left out \u2026]\n"), std::string::npos);
  EXPECT_TRUE(log.ends_with(lastWords));
  // Whole before the end was reported: the tail shown is the log's.
  ASSERT_FALSE(model.failureLogTail().empty());
  EXPECT_EQ(model.failureLogTail().back(), "the last words");
  const std::vector<Call> plays = callsOf("engine.play");
  ASSERT_EQ(plays.size(), 1u);
  EXPECT_TRUE(plays[0].standardOutput.starts_with("pipe:")) << plays[0].standardOutput;
}

TEST_F(GameLog, WithoutAPumpTheGameWritesItsLogItself) {
  writeOutput("engine.play", "starting\n", "");
  LauncherModel& model = readyModel(pumping(World::root() / "no such pump"));
  model.play();
  ASSERT_TRUE(m_loop.runUntil([&] { return !model.playing(); }));
  const std::vector<Call> plays = callsOf("engine.play");
  ASSERT_EQ(plays.size(), 1u);
  EXPECT_EQ(plays[0].standardOutput, gameLog().string());
  EXPECT_EQ(readFile(gameLog()), "starting\n");
}

// What the game started and left running still writes to the log; the
// pump, which holds no lock, takes it in until that last writer closes.
TEST_F(GameLog, ThePumpEndsWithTheLastWriterAndHoldsNoLock) {
  writeOutput("engine.play", "from the game\n", "");
  LauncherModel& model = readyModel(pumping());
  Hold hold("engine.play");
  model.play();
  hold.waitUntilHeld();
  const std::vector<Call> plays = callsOf("engine.play");
  ASSERT_EQ(plays.size(), 1u);
  // As a helper the game started keeps its output.
  const int lingering = ::open(("/proc/" + std::to_string(plays[0].pid) + "/fd/1").c_str(), O_WRONLY | O_CLOEXEC);
  ASSERT_GE(lingering, 0);
  const std::vector<pid_t> pumps = pumpsOf(gameLog());
  ASSERT_EQ(pumps.size(), 1u);
  EXPECT_FALSE(holdsFile(pumps[0], Paths::support() / "launcher.lock"));
  EXPECT_NE(::getsid(pumps[0]), ::getsid(0));

  FolderWatch closed(Paths::support(), IN_CLOSE_WRITE);
  hold.release();
  ASSERT_TRUE(m_loop.runUntil([&] { return !model.playing(); }));
  EXPECT_EQ(pumpsOf(gameLog()), pumps) << "the pump ended with a writer left";
  const std::string late = "from what the game left behind\n";
  ASSERT_EQ(::write(lingering, late.data(), late.size()), static_cast<ssize_t>(late.size()));
  ::close(lingering);
  ASSERT_TRUE(closed.waitFor("game.log"));
  EXPECT_EQ(readFile(gameLog()), "from the game\n" + late);
}

// The launcher ended by a hang-up of its process group while the game
// runs: what the game writes afterwards still reaches the log, with no
// SIGPIPE and no write left blocked.
TEST_F(GameLog, TheGameWritesOnAfterTheLauncherIsGone) {
  World::installEngine();
  m_disc = makeDisc("My Disc");
  writeSettings("cd=" + m_disc.string() + "\n");
  writeOutput("engine.play", "after the launcher\n", "");
  const fs::path quit = World::root() / "quit";
  ASSERT_EQ(::mkfifo(quit.c_str(), 0600), 0);
  Hold hold("engine.play");
  ChildSpec launcher;
  launcher.executable = executablePath()->parent_path() / "quitting_launcher";
  launcher.arguments = {quit.string(), pumping().logPump->string()};
  const Spawned spawned = spawnChild(launcher);
  ASSERT_FALSE(spawned.error) << spawned.error.message();

  hold.waitUntilHeld();
  ::close(::open(quit.c_str(), O_WRONLY | O_CLOEXEC));
  EXPECT_EQ(waitForChild(spawned.pid), SIGHUP);
  FolderWatch closed(Paths::support(), IN_CLOSE_WRITE);
  hold.release();
  ASSERT_TRUE(closed.waitFor("game.log"));
  EXPECT_EQ(readFile(gameLog()), "after the launcher\n");
}

}  // namespace
}  // namespace verrowin::testing
