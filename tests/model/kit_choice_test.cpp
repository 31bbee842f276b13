// SPDX-License-Identifier: GPL-3.0-or-later
// A build kit folder chosen while the launcher runs, in a world that
// started without one.
#include <filesystem>

#include "files/launcher_state.h"
#include "files/paths.h"
#include "model_test.h"
#include "support/files.h"

namespace verrowin::testing {
namespace {

namespace fs = std::filesystem;

using KitChoice = ModelTest;

// Chooses a kit folder on a model that started without one and checks when the choice takes
// effect: at once when the launcher is idle, or after the unpack or game in progress has ended.
// The fixtures' kit stands in for a real one; answer() sets what its commands return and callsOf()
// reads back how they were started. A Hold keeps a tool, the game or a check running so that the
// choice falls in the middle of it, and the loop has to be drained before the outcome is read.
fs::path standInKit() { return fixtures() / "kit"; }

TEST_F(KitChoice, AFolderWithoutTheKitsLayoutIsRefused) {
  LauncherModel& model = makeModel();
  const fs::path kit = World::root() / "My Kit";
  // kit.json alone does not make a kit. The refusal must also leave no trace, neither in the model
  // nor in what is remembered for later starts.
  writeFile(kit / "kit.json", "{}");
  model.useKitFolder(kit);
  EXPECT_EQ(model.status(), "That folder is not a build kit: it has no python/bin/python3.");
  EXPECT_EQ(model.statusMessage().kind, StatusKind::Failure);
  EXPECT_EQ(model.kit(), std::nullopt);
  EXPECT_EQ(remembered(Remembered::KitFolder), std::nullopt);
}

TEST_F(KitChoice, TheChosenKitTakesOverAtOnceAndChecksTheEngineAgain) {
  LauncherModel& model = modelWithDisc();
  m_loop.drain();
  // No engine, no kit, no source tree: nothing can build.
  EXPECT_EQ(model.engineMatches(), false);
  EXPECT_FALSE(model.canBuild());

  // Set before the folder is chosen, since choosing it starts the check. Status 1 means the engine
  // does not fit the disc, 0 that it does.
  answer("kit.check", "1");
  model.useKitFolder(standInKit());
  EXPECT_EQ(model.kit(), standInKit());
  EXPECT_EQ(model.status(), "Build kit folder set.");
  EXPECT_EQ(remembered(Remembered::KitFolder), standInKit()) << "and for the next starts";
  EXPECT_EQ(settingsFile().find("kit"), std::string::npos) << "never in the settings file";
  EXPECT_EQ(Paths::kit(), std::nullopt) << "the start's own lookup is not changed";
  m_loop.drain();
  std::vector<Call> checks = callsOf("kit.check");
  ASSERT_EQ(checks.size(), 1u);
  // With -I Python ignores the user's environment and site packages, and with -B it writes no
  // bytecode files into the kit's folder.
  EXPECT_EQ(checks[0].arguments, (std::vector<std::string>{"-I", "-B", (standInKit() / "verrowin_kit.py").string(),
                                                           "check", m_disc.string(), Paths::engineDir().string()}));
  EXPECT_EQ(model.engineMatches(), false);
  EXPECT_TRUE(model.canBuild());

  // The kit builds, into the engine folder, and is asked again.
  model.buildEngine();
  EXPECT_TRUE(model.building());
  // Changed between the build's start and its end: only a check made after the build can see the
  // 0, so a match below proves that the kit was asked again.
  answer("kit.check", "0");
  m_loop.drain();
  EXPECT_EQ(callsOf("kit.build").size(), 1u);
  EXPECT_EQ(model.engineMatches(), true);
}

TEST_F(KitChoice, AnEngineCheckOfTheKitlessRunIsNotTakenForTheKits) {
  World::installEngine();
  // Must exist before the model does, or the engine's own check could finish before the kit is
  // chosen.
  Hold engineCheck("engine.check");
  LauncherModel& model = modelWithDisc();
  engineCheck.waitUntilHeld();
  answer("kit.check", "1");
  model.useKitFolder(standInKit());
  // The kit's answer arrives first here, while the older check is still held. Its late "fits" must
  // then be dropped, or it would overwrite the kit's "does not fit".
  ASSERT_TRUE(m_loop.runUntil([&] { return model.engineMatches() == false; }));
  // The engine beside the launcher fits; the kit's does not.
  engineCheck.release();
  m_loop.drain();
  EXPECT_EQ(model.engineMatches(), false);
}

TEST_F(KitChoice, AKitChosenWhileAnImageUnpacksWaitsForTheUnpacksEnd) {
  // The content is no real image; the test needs the unpack to end, not to succeed.
  writeFile(World::root() / "disc.iso", "bytes");
  LauncherModel& model = makeModel(recordingTools());
  m_loop.drain();
  Hold unpack("tools.bsdtar");
  model.useImage(World::root() / "disc.iso");
  unpack.waitUntilHeld();
  model.useKitFolder(standInKit());
  EXPECT_EQ(model.status(), "The build kit folder will be used once the unpack has ended.");
  EXPECT_EQ(model.statusMessage().kind, StatusKind::Progress);
  EXPECT_EQ(model.kit(), std::nullopt) << "the unpack keeps the kit it started with";
  unpack.release();
  m_loop.drain();
  EXPECT_FALSE(model.busy());
  EXPECT_EQ(model.kit(), standInKit());
  // The waiting kit must not take over the unpack or repeat it with its own extract command.
  EXPECT_TRUE(callsOf("kit.extract").empty());
}

TEST_F(KitChoice, AKitChosenWhileTheGamePlaysWaitsForTheGamesEnd) {
  World::installEngine();
  LauncherModel& model = modelWithDisc();
  m_loop.drain();
  ASSERT_TRUE(model.canPlay());
  Hold game("engine.play");
  model.play();
  game.waitUntilHeld();
  model.useKitFolder(standInKit());
  EXPECT_EQ(model.status(), "The build kit folder will be used once the game has ended.");
  EXPECT_EQ(model.kit(), std::nullopt);
  // Set before the game is released, because the postponed choice starts its check once the game
  // has ended.
  answer("kit.check", "0");
  game.release();
  m_loop.drain();
  EXPECT_EQ(model.kit(), standInKit());
  EXPECT_EQ(callsOf("kit.check").size(), 1u);
  EXPECT_EQ(model.engineMatches(), true);
}

}  // namespace
}  // namespace verrowin::testing
