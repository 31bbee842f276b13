// SPDX-License-Identifier: GPL-3.0-or-later
#include <filesystem>

#include "files/paths.h"
#include "model_test.h"
#include "support/files.h"

namespace verrowin::testing {
namespace {

namespace fs = std::filesystem;

class FolderIntake : public ModelTest {
 protected:
  void SetUp() override {
    ModelTest::SetUp();
    World::installEngine();
  }
};

TEST_F(FolderIntake, FolderWithoutTheGameChangesNothing) {
  const std::string before = "cd=/old disc\n# the engine's note\n";
  writeSettings(before);
  fs::path folder = World::discs() / "Photos";
  // The game's file counts only at the top of the chosen folder. Here it lies one folder down, so
  // the choice is refused.
  writeFile(folder / "TOLVANE" / "TOLVANE.EXE", "one level too deep");
  LauncherModel& model = makeModel();
  model.useFolder(folder);
  m_loop.drain();
  EXPECT_EQ(model.status(), "That folder is not the game's disc: there is no TOLVANE.EXE in it.");
  EXPECT_EQ(model.discPath(), "/old disc");
  EXPECT_EQ(settingsFile(), before);
  // No check ran, neither for the old path at the start nor for the refused folder.
  EXPECT_TRUE(callsOf("engine.check").empty());
}

TEST_F(FolderIntake, DiscFolderIsUsedWhereItLiesEachTimeItIsChosen) {
  fs::path disc = World::discs() / "My Disc";
  writeFile(disc / "tolvane.exe", "lower case counts");
  LauncherModel& model = makeModel();
  // Choosing the same folder again is not skipped: the count of checks must be 1 after the first
  // pass and 2 after the second.
  for (int time = 1; time <= 2; ++time) {
    model.useFolder(disc);
    EXPECT_EQ(model.status(), "Disc folder set.");
    EXPECT_EQ(model.discPath(), disc.string());
    EXPECT_NE(settingsFile().find("cd=" + disc.string() + "\n"), std::string::npos);
    m_loop.drain();
    EXPECT_EQ(callsOf("engine.check").size(), static_cast<std::size_t>(time));
  }
  EXPECT_EQ(model.engineMatches(), true);
  // The folder is used in place, so nothing of it may appear in the launcher's own disc folder.
  EXPECT_FALSE(fs::exists(Paths::disc() / "tolvane.exe"));
}

TEST_F(FolderIntake, PathTheSettingsFileCannotKeepIsRefused) {
  // Each name breaks one rule of the settings file. A carriage return counts as a line break, and
  // the last name holds the byte E9 before a plain letter, which is not valid UTF-8.
  const char* names[] = {"Disc #2", "Two\nLines", "Trailing space ", "Carriage return\r", "Latin \xe9t\xe9"};
  for (const char* name : names) {
    World::reset();
    LauncherModel& model = makeModel();
    model.useFolder(makeDisc(name));
    m_loop.drain();
    EXPECT_EQ(model.status(),
              "The settings file cannot keep that folder's path: it holds \"#\", a line break, a space at its end or "
              "bytes that are not UTF-8.")
        << name;
    EXPECT_EQ(model.discPath(), "") << name;
    // The refusal comes before anything is written, so not even an empty settings file appears.
    EXPECT_FALSE(fs::exists(Paths::ini())) << name;
    // An empty answer means that no engine was asked, which differs from an engine that does not
    // fit.
    EXPECT_EQ(model.engineMatches(), std::nullopt) << name;
  }
}

}  // namespace
}  // namespace verrowin::testing
