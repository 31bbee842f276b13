// SPDX-License-Identifier: GPL-3.0-or-later
#include <filesystem>

#include "files/paths.h"
#include "model_test.h"
#include "support/files.h"

namespace verrowin::testing {
namespace {

namespace fs = std::filesystem;

const char* const kitBuildText = "Recompiling the game from your disc\u2026 (one to three minutes the first time)";

class KitEngine : public ModelTest {
 protected:
  // The tests compare the whole list, so order counts. Both check and build take the disc first
  // and the engine folder second.
  std::vector<std::string> kitArguments(const char* command) const {
    return {"-I",
            "-B",
            (fixtures() / "kit" / "verrowin_kit.py").string(),
            command,
            m_disc.string(),
            Paths::engineDir().string()};
  }
};

TEST_F(KitEngine, NoDiscMeansNoCheck) {
  LauncherModel& model = makeModel();
  m_loop.drain();
  // No value means no answer has come, which is different from false, the answer that the engine
  // does not fit.
  EXPECT_EQ(model.engineMatches(), std::nullopt);
  EXPECT_TRUE(callsOf("kit.check").empty());
  EXPECT_FALSE(model.canBuild());
  EXPECT_FALSE(model.canPlay());
}

TEST_F(KitEngine, CheckAsksTheKitAndTakesItsAnswer) {
  // Only status 0 means the engine fits; another status or death by a signal both count as a no.
  const std::pair<const char*, bool> rows[] = {{"0", true}, {"1", false}, {"65", false}, {"signal KILL", false}};
  modelWithDisc();
  m_loop.drain();
  for (const auto& [answered, fits] : rows) EXPECT_EQ(checkAnswering("kit.check", answered), fits) << answered;
  std::vector<Call> calls = callsOf("kit.check");
  // One check from creating the model with a disc, then one for each of the four rows.
  ASSERT_EQ(calls.size(), 5u);
  EXPECT_EQ(calls[0].arguments, kitArguments("check"));
  EXPECT_EQ(calls[0].standardOutput, "/dev/null");
  EXPECT_EQ(calls[0].standardError, "/dev/null");
  // Three rows answered no, yet these checks do not invite a build.
  EXPECT_TRUE(callsOf("kit.build").empty());
  EXPECT_FALSE(fs::exists(Paths::support() / "engine-build.log"));
}

TEST_F(KitEngine, AnswerKeepsItsPlaceUntilTheCheckEnds) {
  LauncherModel& model = modelWithDisc();
  m_loop.drain();
  ASSERT_EQ(model.engineMatches(), true);

  Hold hold("kit.check");
  answer("kit.check", "1");
  // With false, a no may not start a build. The held check has not answered yet, so the earlier
  // true must still stand on the next line.
  model.checkEngine(false);
  EXPECT_EQ(model.engineMatches(), true);
  // Saving a setting while the check is held shows that the model does not wait for the kit.
  model.setSkipIntro(true);
  EXPECT_NE(settingsFile().find("skip_intro=1"), std::string::npos);
  hold.release();
  m_loop.drain();
  EXPECT_EQ(model.engineMatches(), false);
}

TEST_F(KitEngine, AnswerForADiscNoLongerChosenIsDropped) {
  // Held before the model exists, so the check made at creation is still pending when the disc
  // changes.
  Hold hold("kit.check");
  answer("kit.check", "1");
  LauncherModel& model = modelWithDisc();
  fs::path other = makeDisc("Other Disc");
  model.setDiscPath(other.string());
  hold.release();
  m_loop.drain();
  // The late 1 was about the first disc. Taking it over would give false here, so no value shows
  // that it was dropped.
  EXPECT_EQ(model.engineMatches(), std::nullopt);
  EXPECT_TRUE(callsOf("kit.build").empty());
}

TEST_F(KitEngine, DiscThatDoesNotFitIsBuiltForThenPlayable) {
  LauncherModel& model = modelWithDisc();
  m_loop.drain();
  answer("kit.check", "1");
  Hold build("kit.build");
  // Taking in the same folder again starts a fresh check, this time one whose no leads to a build.
  model.useFolder(m_disc);
  ASSERT_TRUE(m_loop.runUntil([&] { return model.building(); }));
  EXPECT_EQ(model.status(), kitBuildText);
  EXPECT_EQ(model.engineMatches(), false);
  EXPECT_FALSE(model.canBuild());
  EXPECT_FALSE(model.canPlay());

  // A check that says no while the build runs starts no second one.
  model.checkEngine(true);
  runUntilNotified(1);
  EXPECT_TRUE(model.building());

  // The follow-up check is held, so the build's end shows on its own.
  answer("kit.check", "0");
  Hold followUp("kit.check");
  build.release();
  ASSERT_TRUE(m_loop.runUntil([&] { return !model.building(); }));
  EXPECT_EQ(model.status(), "Engine built for this disc.");
  // The end of the build does not change the answer by itself; the 0 from the follow-up check does
  // that.
  EXPECT_EQ(model.engineMatches(), false);
  followUp.release();
  m_loop.drain();
  EXPECT_EQ(model.engineMatches(), true);
  EXPECT_TRUE(model.canPlay());

  std::vector<Call> builds = callsOf("kit.build");
  // Still one build, although the check made during it also said no and was allowed to build.
  ASSERT_EQ(builds.size(), 1u);
  EXPECT_EQ(builds[0].arguments, kitArguments("build"));
  EXPECT_TRUE(builds[0].standardOutput.starts_with("pipe:")) << builds[0].standardOutput;
  EXPECT_EQ(builds[0].standardError, builds[0].standardOutput);
}

TEST_F(KitEngine, BuildThatStillDoesNotFitEndsWithoutALoop) {
  // The scripted 1 holds for each check here, including the one after the build. If that follow-up
  // could start a build too, check and build would take turns without end.
  answer("kit.check", "1");
  LauncherModel& model = modelWithDisc();
  model.useFolder(m_disc);
  m_loop.drain();
  EXPECT_EQ(model.engineMatches(), false);
  EXPECT_EQ(model.status(), "Engine built for this disc.");
  EXPECT_FALSE(model.building());
  EXPECT_EQ(callsOf("kit.build").size(), 1u);
  EXPECT_EQ(callsOf("kit.check").size(), 3u);  // creation, the new disc, the follow-up
}

TEST_F(KitEngine, FailedBuildPointsToItsLogFromHome) {
  for (const char* answered : {"2", "signal KILL"}) {
    World::reset();
    // Without a no from the check, useFolder() would not go on to the build that is meant to fail.
    answer("kit.check", "1");
    answer("kit.build", answered);
    LauncherModel& model = modelWithDisc();
    model.useFolder(m_disc);
    m_loop.drain();
    EXPECT_FALSE(model.building()) << answered;
    EXPECT_EQ(model.engineMatches(), false) << answered;
    EXPECT_EQ(model.status(), "The build failed. See ~/Support Folder/engine-build.log") << answered;
  }
}

TEST_F(KitEngine, LinkInTheBuildLogsPlaceKeepsItsTarget) {
  modelWithDisc();
  m_loop.drain();
  // The engine already fits at this point, so the build has to be asked for directly.
  expectLinkedFileKept(Paths::support() / "engine-build.log", "kit.build",
                       [](LauncherModel& model) { model.buildEngine(); });
}

TEST_F(KitEngine, CanBuildOnlyWithAValidDiscAndNothingRunning) {
  LauncherModel& model = modelWithDisc();
  m_loop.drain();
  // The check has already said yes here, so canBuild() does not depend on a mismatch.
  EXPECT_TRUE(model.canBuild());
  {
    Hold hold("kit.build");
    model.buildEngine();
    EXPECT_FALSE(model.canBuild());
    hold.release();
    m_loop.drain();
  }
  {
    Hold hold("engine.play");
    model.play();
    // Asserted first, since a play that never started would leave nothing for the next line to
    // prove.
    ASSERT_TRUE(model.playing());
    EXPECT_FALSE(model.canBuild());
    hold.release();
    m_loop.drain();
  }
  {
    Hold hold("kit.extract");
    model.useImage(World::root() / "any.iso");
    EXPECT_FALSE(model.canBuild());
    hold.release();
    m_loop.drain();
  }
  fs::remove(m_disc / "TOLVANE.EXE");
  EXPECT_FALSE(model.canBuild());
}

}  // namespace
}  // namespace verrowin::testing
