// SPDX-License-Identifier: GPL-3.0-or-later
// A kit build as work the user watches: its progress, its cancel, its
// failure's log, its lock, and its order with the game.
#include <unistd.h>

#include <csignal>
#include <filesystem>

#include "files/paths.h"
#include "model_test.h"
#include "platform/folder_lock.h"
#include "platform/self_location.h"
#include "support/files.h"
#include "support/process_end.h"

namespace verrowin::testing {
namespace {

namespace fs = std::filesystem;

class KitBuildWork : public ModelTest {
 protected:
  // A valid disc and an engine built for it.
  LauncherModel& readyModel() {
    LauncherModel& model = modelWithDisc();
    model.buildEngine();
    m_loop.drain();
    return model;
  }
};

TEST_F(KitBuildWork, ShowsTheLatestStageThenAnEstimateFromTheLastBuild) {
  LauncherModel& model = modelWithDisc();
  m_loop.drain();
  writeOutput("kit.build", "Demo kit build\n[1/5] reading\n[2/5] translating\nnote: slow\n", "");
  for (bool second : {false, true}) {
    SCOPED_TRACE(second ? "second build" : "first build");
    Hold lingering("kit.build", Hold::When::AfterOutput);
    model.buildEngine();
    EXPECT_TRUE(model.canCancel());
    lingering.waitUntilHeld();
    ASSERT_TRUE(m_loop.runUntil([&] { return model.progress().latestLine == "[2/5] translating"; }));
    EXPECT_EQ(model.progress().estimate.has_value(), second);
    // The folder's lock is the kit's while it runs.
    EXPECT_EQ(FolderLock::holder(Paths::support()), FolderWork::Building);
    lingering.release();
    m_loop.drain();
    EXPECT_FALSE(model.canCancel());
    EXPECT_EQ(model.progress(), WorkProgress());
    EXPECT_EQ(model.status(), "Engine built for this disc.");
  }
  // The estimate is the launcher's own: never in the kit's engine folder.
  EXPECT_TRUE(fs::is_regular_file(Paths::support() / "last-build-seconds"));
  EXPECT_FALSE(fs::exists(Paths::engineDir() / "last-build-seconds"));
}

TEST_F(KitBuildWork, CancelEndsTheKitAndKeepsTheOldEngine) {
  LauncherModel& model = readyModel();
  ASSERT_TRUE(fs::exists(Paths::engineDir() / "verrowin"));

  Hold hold("kit.build");
  model.buildEngine();
  hold.waitUntilHeld();
  // What the kit had written when it was stopped.
  writeFile(Paths::engineDir() / "verrowin.partial", "half an engine");
  model.cancel();
  ASSERT_TRUE(m_loop.runUntil([&] { return !model.building(); }));
  EXPECT_EQ(model.status(), "Cancelled.");
  EXPECT_FALSE(model.canCancel());
  EXPECT_FALSE(fs::exists(Paths::engineDir() / "verrowin.partial"));
  EXPECT_TRUE(fs::exists(Paths::engineDir() / "verrowin"));
  m_loop.drain();
  EXPECT_EQ(model.engineMatches(), true);
  EXPECT_TRUE(model.canPlay());
  EXPECT_EQ(FolderLock::holder(Paths::support()), std::nullopt);
}

TEST_F(KitBuildWork, FailedBuildPublishesItsLogAndLastLines) {
  std::string output;
  for (int line = 1; line <= 30; ++line) output += "line " + std::to_string(line) + "\n";
  writeOutput("kit.build", output, "error: the last words\n");
  answer("kit.build", "2");
  LauncherModel& model = modelWithDisc();
  m_loop.drain();
  model.buildEngine();
  m_loop.drain();
  EXPECT_EQ(model.failureLog(), Paths::support() / "engine-build.log");
  std::vector<std::string> tail;
  for (int line = 22; line <= 30; ++line) tail.push_back("line " + std::to_string(line));
  tail.push_back("error: the last words");
  EXPECT_EQ(model.failureLogTail(), tail);

  // The next build starts without the old failure.
  answer("kit.build", "0");
  model.buildEngine();
  EXPECT_EQ(model.failureLog(), std::nullopt);
  m_loop.drain();
}

struct Holder {
  FolderWork work;
  const char* status;
};

class BuildWhileAnotherHoldsTheFolder : public KitBuildWork, public ::testing::WithParamInterface<Holder> {};

TEST_P(BuildWhileAnotherHoldsTheFolder, IsRefusedAtOnce) {
  LauncherModel& model = modelWithDisc();
  m_loop.drain();
  FolderLock::Attempt other = FolderLock::take(Paths::support(), GetParam().work);
  ASSERT_TRUE(other.lock);
  model.buildEngine();
  EXPECT_EQ(model.status(), GetParam().status);
  EXPECT_FALSE(model.building());
  m_loop.drain();
  EXPECT_TRUE(callsOf("kit.build").empty());
}

INSTANTIATE_TEST_SUITE_P(
    Holders, BuildWhileAnotherHoldsTheFolder,
    ::testing::Values(Holder{FolderWork::Building, "Another launcher is building the engine for this folder."},
                      Holder{FolderWork::Unpacking, "Another launcher is unpacking a disc into this folder."},
                      Holder{FolderWork::Playing, "The game is running from this folder; wait until it has ended."}));

// Seen: a disc chosen just before Return played the old engine with it,
// and the rebuild that followed replaced the engine under the game.
TEST_F(KitBuildWork, PlayWaitsForTheAnswerForTheDiscNowChosen) {
  LauncherModel& model = readyModel();
  ASSERT_TRUE(model.canPlay());
  Hold check("kit.check");
  model.useFolder(makeDisc("Other Disc"));
  EXPECT_FALSE(model.canPlay());
  check.release();
  m_loop.drain();
  EXPECT_TRUE(model.canPlay());
}

TEST_F(KitBuildWork, BuildAskedForWhileTheGamePlaysWaitsForItsEnd) {
  LauncherModel& model = readyModel();
  Hold game("engine.play");
  model.play();
  ASSERT_TRUE(model.playing());
  answer("kit.check", "1");
  model.useFolder(makeDisc("Other Disc"));
  game.waitUntilHeld();
  m_loop.runUntil([&] { return model.engineMatches() == false; });
  EXPECT_FALSE(model.building());
  EXPECT_EQ(model.status(), "The engine will be built once the game has ended.");
  EXPECT_EQ(callsOf("kit.build").size(), 1u);

  game.release();
  m_loop.drain();
  EXPECT_FALSE(model.playing());
  EXPECT_EQ(callsOf("kit.build").size(), 2u);
}

// Seen: after "Engine built", Play gave "Another launcher is building the
// engine for this folder." while a helper the kit started lingered.
TEST_F(KitBuildWork, AHelperTheKitLeavesBehindDoesNotKeepTheFolder) {
  LauncherModel& model = modelWithDisc();
  m_loop.drain();
  Hold helper("kit.build", Hold::When::InHelper);
  model.buildEngine();
  helper.waitUntilHeld();
  ASSERT_TRUE(m_loop.runUntil([&] { return !model.building(); }));
  m_loop.drain();
  EXPECT_EQ(model.status(), "Engine built for this disc.");
  ASSERT_TRUE(model.canPlay());
  model.play();
  EXPECT_EQ(model.status(), "Playing\u2026");
  m_loop.drain();
  EXPECT_EQ(callsOf("engine.play").size(), 1u);
  helper.release();
}

// A launcher of its own, held in the middle of a build of the disc.
pid_t startBuildingLauncher() {
  ChildSpec launcher;
  launcher.executable = executablePath()->parent_path() / "building_launcher";
  Spawned spawned = spawnChild(launcher);
  EXPECT_FALSE(spawned.error) << spawned.error.message();
  return spawned.pid;
}

TEST_F(KitBuildWork, LauncherKilledMidBuildTakesItsKitAlong) {
  m_disc = makeDisc("My Disc");
  writeSettings("cd=" + m_disc.string() + "\n");
  writeOutput("kit.build", "[5/5] linking\n", "");
  Hold hold("kit.build");
  pid_t launcher = startBuildingLauncher();
  hold.waitUntilHeld();
  ::kill(-launcher, SIGKILL);
  ASSERT_EQ(waitForChild(launcher), SIGKILL);

  // The kit, in a group of its own that the kill missed, ends with it, and
  // so does the lock: a fresh start builds, with a log of its own.
  std::vector<Call> builds = callsOf("kit.build");
  ASSERT_EQ(builds.size(), 1u);
  ASSERT_TRUE(endsWithin(builds[0].pid, std::chrono::seconds(5)));
  FolderLock::waitUntilFree(Paths::support());
  hold.release();
  LauncherModel& model = makeModel();
  m_loop.drain();
  writeOutput("kit.build", "the fresh build\n", "");
  model.buildEngine();
  m_loop.drain();
  EXPECT_EQ(model.status(), "Engine built for this disc.");
  EXPECT_EQ(readFile(Paths::support() / "engine-build.log"), "the fresh build\n");
  EXPECT_EQ(callsOf("kit.build").size(), 2u);
}

// Seen: "Another launcher is unpacking a disc into this folder." stayed
// red after that work had ended.
TEST_F(KitBuildWork, ARefusalGoesOnceTheOtherLaunchersWorkHasEnded) {
  LauncherModel& model = modelWithDisc();
  m_loop.drain();
  Hold hold("kit.build");
  pid_t launcher = startBuildingLauncher();
  hold.waitUntilHeld();
  model.buildEngine();
  EXPECT_EQ(model.status(), "Another launcher is building the engine for this folder.");
  EXPECT_TRUE(model.building());
  EXPECT_FALSE(model.canCancel());

  hold.release();
  ::kill(-launcher, SIGKILL);
  ASSERT_EQ(waitForChild(launcher), SIGKILL);
  m_loop.drain();
  EXPECT_FALSE(model.building());
  EXPECT_EQ(model.status(), "");
  EXPECT_TRUE(model.canBuild());
}

}  // namespace
}  // namespace verrowin::testing
