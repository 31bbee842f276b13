// SPDX-License-Identifier: GPL-3.0-or-later
#include <cstdlib>
#include <filesystem>

#include "files/paths.h"
#include "model_test.h"
#include "support/files.h"

namespace verrowin::testing {
namespace {

namespace fs = std::filesystem;

const char* const fixedPath = "/opt/homebrew/bin:/usr/local/bin:/usr/bin:/bin:/usr/sbin:/sbin";

class MakeBuild : public ModelTest {
 protected:
  // The base fixture goes first, and the source tree is then added to the world it prepared.
  void SetUp() override {
    ModelTest::SetUp();
    World::useSourceTree();
  }
  fs::path log() const { return World::sourceTree() / "build" / "launcher-build.log"; }
};

// Takes the test's own environment, swaps its PATH entry for the fixed one and sorts the result,
// because the lists are compared entry by entry.
std::vector<std::string> environmentWithFixedPath() {
  std::vector<std::string> expected;
  for (const std::string& entry : World::environment())
    if (!entry.starts_with("PATH=")) expected.push_back(entry);
  expected.push_back(std::string("PATH=") + fixedPath);
  std::sort(expected.begin(), expected.end());
  return expected;
}

TEST_F(MakeBuild, NoEngineBuildsOneWithMakeForTheLiteralDiscPath) {
  // A mounted disc's label may hold what make would expand.
  fs::path disc = makeDisc("Label $(shell touch pwned) $$ $x");
  LauncherModel& model = makeModel();
  model.useFolder(disc);
  // Already false before the loop has run: with no engine there is nothing to ask, and the build
  // is under way when useFolder() returns.
  EXPECT_EQ(model.engineMatches(), false);
  EXPECT_TRUE(model.building());
  EXPECT_EQ(model.status(), "Recompiling the game from your disc\u2026");
  m_loop.drain();

  EXPECT_FALSE(model.building());
  EXPECT_EQ(model.status(), "Engine built for this disc.");
  EXPECT_EQ(model.engineMatches(), true);
  EXPECT_TRUE(model.canPlay());

  std::vector<Call> builds = callsOf("make.build");
  ASSERT_EQ(builds.size(), 1u);
  // Make reads $$ as one dollar sign, so each one is doubled: $(shell becomes $$(shell, $$ becomes
  // $$$$ and $x becomes $$x.
  std::string escaped = "CD=" + World::discs().string() + "/Label $$(shell touch pwned) $$$$ $$x";
  EXPECT_EQ(builds[0].makeArguments, (std::vector<std::string>{"/usr/bin/make", "-C", World::sourceTree().string(),
                                                               "engine-into-app", escaped}));
  // What make passed on after its expansion is the literal path again, so the doubling cancels out
  // exactly.
  EXPECT_EQ(readFile(World::standins() / "make.cd"), disc.string() + "\n");
  EXPECT_EQ(builds[0].makeEnvironment, environmentWithFixedPath());
  EXPECT_TRUE(builds[0].standardOutput.starts_with("pipe:")) << builds[0].standardOutput;
  EXPECT_EQ(builds[0].standardError, builds[0].standardOutput);
  // Had make expanded the label, its shell call would have created this file in the folder given
  // with -C.
  EXPECT_FALSE(fs::exists(World::sourceTree() / "pwned"));
}

TEST_F(MakeBuild, FailedBuildPointsToTheTreesLog) {
  // Kept as a string, because the pointer from getenv may stop being valid once setenv changes the
  // variable.
  const std::string home = std::getenv("HOME");
  // A log below the home folder is shown with ~, and with an unrelated home the full path appears.
  const std::pair<std::string, std::string> rows[] = {
      {home, "The build failed. See ~/source/build/launcher-build.log"},
      {"/nowhere", "The build failed. See " + log().string()},
  };
  for (const auto& [homeFolder, status] : rows) {
    World::reset();
    // The reset also undoes what SetUp() added, so each row needs the source tree again.
    World::useSourceTree();
    ::setenv("HOME", homeFolder.c_str(), 1);
    writeFile(log(), "the previous build's output\n");
    answer("make.build", "2");
    writeOutput("make.build", "compiling\n", "error: no disc\n");
    LauncherModel& model = makeModel();
    model.useFolder(makeDisc("My Disc"));
    m_loop.drain();
    ::setenv("HOME", home.c_str(), 1);

    EXPECT_FALSE(model.building());
    EXPECT_EQ(model.engineMatches(), false);
    EXPECT_EQ(model.status(), status);
    std::string written = readFile(log());
    EXPECT_EQ(written.find("previous"), std::string::npos);
    // Searched for and not compared whole, so other lines in the log do not matter.
    EXPECT_NE(written.find("compiling\nerror: no disc\n"), std::string::npos);
  }
}

TEST_F(MakeBuild, LinkInTheBuildLogsPlaceKeepsItsTarget) {
  modelWithDisc();
  m_loop.drain();
  // The build is requested directly, since no new disc is taken in to start one.
  expectLinkedFileKept(log(), "make.build", [](LauncherModel& model) { model.buildEngine(); });
}

TEST_F(MakeBuild, ShowsTheLatestLineWhileItRuns) {
  LauncherModel& model = modelWithDisc();
  m_loop.drain();
  writeOutput("make.build", "[1/2] cc engine.c\nlinking verrowin\n", "");
  // Pauses make after its text is written but before it ends, the one moment when the latest line
  // and a running build can be seen together.
  Hold lingering("make.build", Hold::When::AfterOutput);
  model.buildEngine();
  lingering.waitUntilHeld();
  // make's own lines are shown as they come, stage lines or not.
  ASSERT_TRUE(m_loop.runUntil([&] { return model.progress().latestLine == "linking verrowin"; }));
  // These lines give no basis for an estimate, so none is shown, though the build can still be
  // cancelled.
  EXPECT_EQ(model.progress().estimate, std::nullopt);
  EXPECT_TRUE(model.canCancel());
  lingering.release();
  m_loop.drain();
  EXPECT_EQ(model.status(), "Engine built for this disc.");
}

TEST_F(MakeBuild, MakeThatCannotStartFailsTheBuildWithAnEmptyLog) {
  writeFile(log(), "old");
  SystemTools tools;
  // A path that does not exist makes the start itself fail, which is shown like a build that
  // failed.
  tools.make = "/nonexistent/make";
  LauncherModel& model = makeModel(tools);
  model.useFolder(makeDisc("My Disc"));
  m_loop.drain();
  EXPECT_EQ(model.status(), "The build failed. See ~/source/build/launcher-build.log");
  EXPECT_TRUE(fs::exists(log()));
  // The old text is cleared although make never ran, so the log the status points to holds nothing
  // from an earlier build.
  EXPECT_EQ(readFile(log()), "");
}

}  // namespace
}  // namespace verrowin::testing
