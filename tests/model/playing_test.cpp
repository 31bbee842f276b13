// SPDX-License-Identifier: GPL-3.0-or-later
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>

#include "files/paths.h"
#include "model_test.h"
#include "platform/folder_lock.h"
#include "platform/self_location.h"
#include "support/files.h"
#include "support/support_folder.h"

namespace verrowin::testing {
namespace {

namespace fs = std::filesystem;

// A valid disc and an engine that fits it, checked.
class Playing : public ModelTest {
 protected:
  LauncherModel& readyModel() { return readyToPlay(); }
};

struct Ending {
  const char* answered;
  const char* status;
  bool abnormal;
};

class GameEnd : public Playing, public ::testing::WithParamInterface<Ending> {};

// Runs one whole game for each Ending: start, use of the launcher meanwhile, end, and what the
// model has read again by then.
TEST_P(GameEnd, IsReportedThenSettingsAndSavesAreReadAgain) {
  LauncherModel& model = readyModel();
  ASSERT_TRUE(model.canPlay());
  answer("engine.play", GetParam().answered);
  writeOutput("engine.play", "starting\n", "the last words\n");
  // Keeps the game running until the release, so the checks in between cannot race with its end.
  Hold hold("engine.play");
  model.play();
  EXPECT_TRUE(model.playing());
  EXPECT_EQ(model.status(), "Playing\u2026");
  EXPECT_FALSE(model.canPlay());

  // The launcher stays usable while the game runs; the game meanwhile
  // writes a save and changes picture settings in the shared file.
  model.setGamepad(false);
  EXPECT_NE(settingsFile().find("gamepad=0"), std::string::npos);
  // Appended to the text just read back, so the gamepad choice the launcher saved stays in the
  // file.
  writeSettings(settingsFile() + "fullscreen=1\nscale=nearest\nremember_name=0\n");
  writeSaveSlot(Paths::saves(), 4, "Wren");
  // The save is on disk already, but the model does not show it before the game has ended.
  EXPECT_TRUE(model.saves().empty());

  hold.release();
  // Nothing is drained after this, so the status, settings and saves must all be up to date by the
  // time playing() turns false.
  ASSERT_TRUE(m_loop.runUntil([&] { return !model.playing(); }));
  EXPECT_EQ(model.status(), GetParam().status);
  if (GetParam().abnormal) {
    EXPECT_EQ(model.failureLog(), Paths::support() / "game.log");
    // One line went to standard output and the other to standard error; both are in the one log,
    // in the order written.
    EXPECT_EQ(model.failureLogTail(), (std::vector<std::string>{"starting", "the last words"}));
  } else {
    EXPECT_EQ(model.failureLog(), std::nullopt);
  }
  EXPECT_TRUE(model.fullscreen());
  EXPECT_EQ(model.scaling(), Scaling::Nearest);
  EXPECT_TRUE(model.rememberName());
  ASSERT_EQ(model.saves().size(), 1u);
  EXPECT_EQ(model.saves()[0].name, "Wren");
  EXPECT_TRUE(model.canPlay());
}

// A clean exit leaves the status empty. Code 3 is shown as a number, while a death by signal gives
// the signal's number and its name, as in "signal 9, Killed" for KILL.
INSTANTIATE_TEST_SUITE_P(
    Endings, GameEnd,
    ::testing::Values(Ending{"0", "", false}, Ending{"3", "The game stopped unexpectedly (code 3).", true},
                      Ending{"signal KILL", "The game stopped unexpectedly (signal 9, Killed).", true},
                      Ending{"signal SEGV", "The game stopped unexpectedly (signal 11, Segmentation fault).", true}));

TEST_F(Playing, EngineGetsTheDiscAloneInItsOwnSession) {
  LauncherModel& model = readyModel();
  // Old content makes the size check below meaningful: 0 at the start shows that the log was
  // emptied, not appended to.
  writeFile(Paths::support() / "game.log", "the last game's output\n");
  model.play();
  m_loop.drain();
  std::vector<Call> plays = callsOf("engine.play");
  ASSERT_EQ(plays.size(), 1u);
  // The folder's name has a space in it, so this also shows that the path arrives as one argument.
  EXPECT_EQ(plays[0].arguments, std::vector<std::string>{m_disc.string()});
  EXPECT_EQ(plays[0].workingDirectory, m_disc.string());
  EXPECT_EQ(plays[0].environment, World::environment());
  // The game writes its own log, emptied at each start.
  EXPECT_EQ(plays[0].standardOutput, (Paths::support() / "game.log").string());
  EXPECT_EQ(plays[0].standardError, plays[0].standardOutput);
  EXPECT_EQ(plays[0].outputSizeAtStart, 0);
  // A session of its own: quitting the launcher, or a hang-up of its
  // terminal, does not reach the game.
  EXPECT_EQ(plays[0].session, plays[0].pid);
  EXPECT_NE(plays[0].session, ::getsid(0));
}

// Whether the process still runs with no hang-up on its way to it.
bool runsUntouched(pid_t pid) {
  // For a process that is gone the file does not open, the loop reads nothing and the answer is
  // false.
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  bool running = false;
  bool hangUp = false;
  for (std::string line; std::getline(status, line);) {
    // The search starts at 6, just past "State:". Z is a zombie and X a dead process, and neither
    // counts as running.
    if (line.starts_with("State:")) running = line.find_first_of("ZX", 6) == std::string::npos;
    // SigPnd holds the signals pending for the thread, ShdPnd those for the whole process. Both
    // are hexadecimal masks with signal n at bit n - 1, so SIGHUP, which is 1, is the lowest bit:
    // a mask ending in 1 means a hang-up is waiting.
    if (line.starts_with("SigPnd:") || line.starts_with("ShdPnd:"))
      hangUp |= (std::stoull(line.substr(7), nullptr, 16) & (1u << (SIGHUP - 1))) != 0;
  }
  return running && !hangUp;
}

// The launcher is a separate program here, because the signal goes to its whole process group. The
// disc and settings are laid by hand, as readyToPlay() would also make a model in this process.
TEST_F(Playing, GameOutlivesALauncherEndedWithItsProcessGroup) {
  World::installEngine();
  m_disc = makeDisc("My Disc");
  writeSettings("cd=" + m_disc.string() + "\n");
  fs::path quit = World::root() / "quit";
  // Opening a FIFO to read blocks until a writer opens it, which keeps the launcher alive until
  // the test lets it go.
  ASSERT_EQ(::mkfifo(quit.c_str(), 0600), 0);
  Hold hold("engine.play");
  ChildSpec launcher;
  launcher.executable = executablePath()->parent_path() / "quitting_launcher";
  launcher.arguments = {quit.string()};
  Spawned spawned = spawnChild(launcher);
  ASSERT_FALSE(spawned.error) << spawned.error.message();

  // The game must have started before the launcher is told to quit, or there would be nothing to
  // outlive it.
  hold.waitUntilHeld();
  ::close(::open(quit.c_str(), O_WRONLY | O_CLOEXEC));
  // Ended by the signal itself: the launcher returns 3 if the game did not start, and 4 if it
  // survives its own hang-up.
  EXPECT_EQ(waitForChild(spawned.pid), SIGHUP);
  std::vector<Call> plays = callsOf("engine.play");
  ASSERT_EQ(plays.size(), 1u);
  EXPECT_TRUE(runsUntouched(plays[0].pid));
  // The game keeps the folder's lock with the launcher gone.
  EXPECT_EQ(FolderLock::holder(Paths::support()), FolderWork::Playing);
  hold.release();
}

// Seen: a launcher started while the game ran did not know of it, and
// started a second engine on the same saves.
TEST_F(Playing, ANewLauncherSeesTheRunningGameUntilItEnds) {
  LauncherModel& first = readyModel();
  Hold hold("engine.play");
  first.play();
  hold.waitUntilHeld();

  // Made while the game is held and asked before the loop runs again, so it must know of the game
  // as soon as it is constructed.
  LauncherModel second(m_loop);
  EXPECT_TRUE(second.playing());
  EXPECT_EQ(second.status(), "Playing\u2026");
  EXPECT_FALSE(second.canPlay());
  EXPECT_FALSE(second.canBuild());
  writeSaveSlot(Paths::saves(), 2, "Moss");

  hold.release();
  // Both models share this loop, and each has to notice the end, although the second did not start
  // the game.
  ASSERT_TRUE(m_loop.runUntil([&] { return !second.playing() && !first.playing(); }));
  m_loop.drain();
  ASSERT_EQ(second.saves().size(), 1u);
  EXPECT_EQ(second.saves()[0].name, "Moss");
  EXPECT_TRUE(second.canPlay());
}

// Seen: a helper the game left behind kept the folder's lock, so that Play
// was refused and a new launcher showed "Playing…" for its whole life.
TEST_F(Playing, AHelperTheGameLeavesBehindDoesNotKeepTheFolder) {
  LauncherModel& model = readyModel();
  // Holds the helper, not the game itself, so the game can end while its helper lives on.
  Hold helper("engine.play", Hold::When::InHelper);
  model.play();
  helper.waitUntilHeld();
  ASSERT_TRUE(m_loop.runUntil([&] { return !model.playing(); }));

  // The helper is still held here, so a lock passed on to it would make this model show a running
  // game.
  LauncherModel later(m_loop);
  EXPECT_FALSE(later.playing());
  EXPECT_EQ(later.status(), "");
  EXPECT_TRUE(model.canPlay());
  model.play();
  EXPECT_EQ(model.status(), "Playing\u2026");
  ASSERT_TRUE(m_loop.runUntil([&] { return !model.playing(); }));
  EXPECT_EQ(callsOf("engine.play").size(), 2u);
  // Released last, so the helper outlives the second game as well.
  helper.release();
}

// Seen: a FIFO in the lock's place hung the launcher before its window.
TEST_F(Playing, SomethingElseInTheLockFilesPlaceIsSaidSo) {
  // The link points to a name that this test does not create, so it dangles.
  const std::pair<const char*, void (*)(const fs::path&)> rows[] = {
      {"a FIFO", [](const fs::path& at) { ASSERT_EQ(::mkfifo(at.c_str(), 0600), 0); }},
      {"a link", [](const fs::path& at) { fs::create_symlink(World::root() / "elsewhere", at); }},
      {"a folder", [](const fs::path& at) { fs::create_directory(at); }},
  };
  World::installEngine();
  m_disc = makeDisc("My Disc");
  writeSettings("cd=" + m_disc.string() + "\n");
  for (const auto& [name, lay] : rows) {
    SCOPED_TRACE(name);
    fs::path lock = Paths::support() / FolderLock::fileName;
    // Clears what the previous row laid: the link itself rather than its target, or the empty
    // folder.
    fs::remove(lock);
    lay(lock);
    LauncherModel& model = makeModel();
    m_loop.drain();
    model.play();
    EXPECT_EQ(model.status(), "Could not lock the support folder: launcher.lock there is not a plain file.");
    EXPECT_FALSE(model.playing());
    EXPECT_TRUE(callsOf("engine.play").empty());
  }
}

TEST_F(Playing, LinkInTheGameLogsPlaceKeepsItsTarget) {
  // The reference is not needed, but the call is: expectLinkedFileKept() acts on the model this
  // leaves in m_model.
  readyModel();
  expectLinkedFileKept(Paths::support() / "game.log", "engine.play", [](LauncherModel& model) { model.play(); });
}

TEST_F(Playing, MissingEngineIsReported) {
  LauncherModel& model = readyModel();
  // Removed after the check had passed, so canPlay() cannot rest on that verdict alone, and play()
  // has to refuse by itself when called regardless.
  fs::remove(World::enginePath());
  EXPECT_FALSE(model.canPlay());
  model.play();
  EXPECT_EQ(model.status(), "The game engine is missing from this app.");
  EXPECT_FALSE(model.playing());
}

TEST_F(Playing, EngineThatCannotStartIsReported) {
  LauncherModel& model = readyModel();
  fs::remove(World::enginePath());
  // The file exists and is executable, so it does not count as missing. Starting it fails because
  // its interpreter does not exist, and that is what "No such file or directory" refers to.
  writeExecutable(World::enginePath(), "#!/nonexistent/interpreter\n");
  model.play();
  EXPECT_EQ(model.status(), "Could not start the game: No such file or directory");
  EXPECT_FALSE(model.playing());
}

TEST_F(Playing, CanPlayNeedsEveryCondition) {
  // Comes before the model is made; the build below runs through make.
  World::useSourceTree();
  LauncherModel& model = readyModel();
  ASSERT_TRUE(model.canPlay());
  {
    // The hold lives in a block of its own, so it is gone before the next condition is tried.
    Hold hold("make.build");
    model.buildEngine();
    EXPECT_FALSE(model.canPlay()) << "building";
    hold.release();
    m_loop.drain();
  }
  ASSERT_TRUE(model.canPlay());
  {
    SystemTools tools;
    tools.bsdtar = fixtures() / "tools" / "bsdtar";
    // Replaces the model, so the earlier reference must not be used from here on.
    LauncherModel& unpacking = makeModel(tools);
    m_loop.drain();
    Hold hold("tools.bsdtar");
    unpacking.useImage(World::root() / "none.iso");
    EXPECT_FALSE(unpacking.canPlay()) << "busy";
    hold.release();
    m_loop.drain();
  }
  // checkAnswering() works on m_model, which is now this model, so its verdict is the one read
  // through fresh.
  LauncherModel& fresh = makeModel();
  m_loop.drain();
  ASSERT_EQ(checkAnswering("engine.check", "1"), false);
  EXPECT_FALSE(fresh.canPlay()) << "does not fit";
  fs::remove(m_disc / "TOLVANE.EXE");
  fresh.checkEngine(false);
  // No verdict at all, unlike the false of a failed check, and it is there without draining the
  // loop.
  EXPECT_EQ(fresh.engineMatches(), std::nullopt);
  EXPECT_FALSE(fresh.canPlay()) << "no disc";
}

}  // namespace
}  // namespace verrowin::testing
