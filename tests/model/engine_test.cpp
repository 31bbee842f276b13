// SPDX-License-Identifier: GPL-3.0-or-later
#include <filesystem>

#include "model_test.h"
#include "support/files.h"

namespace verrowin::testing {
namespace {

namespace fs = std::filesystem;

using EngineCheck = ModelTest;

// Runs the installed engine with --check on the chosen disc and takes its answer as whether it
// fits: "0" does, "1" and an end by a signal do not. The other tests cover an engine that cannot
// start and one that is absent, where no process is run.
TEST_F(EngineCheck, WithoutAKitTheEngineAnswersItself) {
  World::installEngine();
  LauncherModel& model = modelWithDisc();
  m_loop.drain();
  EXPECT_EQ(model.engineMatches(), true);
  for (const auto& [answered, fits] : {std::pair{"1", false}, std::pair{"signal KILL", false}, std::pair{"0", true}})
    EXPECT_EQ(checkAnswering("engine.check", answered), fits) << answered;
  std::vector<Call> calls = callsOf("engine.check");
  // One call from the first drain and three from the answers make 4. The assertion stops the test
  // before calls[0] is read from an empty list.
  ASSERT_EQ(calls.size(), 4u);
  EXPECT_EQ(calls[0].arguments, (std::vector<std::string>{"--check", m_disc.string()}));
  EXPECT_EQ(calls[0].workingDirectory, fs::current_path().string());
  EXPECT_EQ(calls[0].environment, World::environment());
  EXPECT_EQ(calls[0].standardOutput, "/dev/null");
  EXPECT_EQ(calls[0].standardError, "/dev/null");
}

TEST_F(EngineCheck, EngineThatCannotStartDoesNotFit) {
  // The file exists and is executable, but its interpreter does not, so starting it fails.
  writeExecutable(World::enginePath(), "#!/nonexistent/interpreter\n");
  LauncherModel& model = modelWithDisc();
  m_loop.drain();
  EXPECT_EQ(model.engineMatches(), false);
}

TEST_F(EngineCheck, NoEngineAndNoSourceSaysHowToBuildOne) {
  LauncherModel& model = makeModel();
  model.useFolder(makeDisc("My Disc"));
  // Decided at once, with no process to wait for.
  EXPECT_EQ(model.engineMatches(), false);
  EXPECT_FALSE(model.building());
  // The engine row tells what a kit is, and where to choose one.
  EXPECT_EQ(model.status(), "This disc needs its engine built, and no build kit was found.");
  EXPECT_EQ(model.statusMessage().kind, StatusKind::Failure);
  EXPECT_FALSE(model.canBuild());
  EXPECT_FALSE(model.canPlay());
}

}  // namespace
}  // namespace verrowin::testing
