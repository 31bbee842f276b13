// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/launcher_state.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include "files/kit_folder.h"
#include "support/files.h"
#include "support/temp_folder.h"

namespace verrowin {
namespace {

namespace fs = std::filesystem;
using testing::TempFolder;

// SetUp points HOME into the test's own folder and clears XDG_STATE_HOME, so a test that sets
// neither works below home/.local/state there and not on the state of the user running the tests.
class LauncherState : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("HOME", (folder / "home").c_str(), 1);
    unsetenv("XDG_STATE_HOME");
  }
  TempFolder folder;
};

TEST_F(LauncherState, LivesInTheStateFolderOfItsOwn) {
  struct Row {
    const char* stateHome;  // null: unset
    fs::path file;
  };
  // An absolute XDG_STATE_HOME is followed. A relative or empty one counts as unset:
  // "relative/state" gives the same file under HOME as the null row.
  const Row rows[] = {
      {nullptr, folder / "home/.local/state/verrowin-launcher/state.ini"},
      {"/xdg/state", "/xdg/state/verrowin-launcher/state.ini"},
      {"relative/state", folder / "home/.local/state/verrowin-launcher/state.ini"},
      {"", folder / "home/.local/state/verrowin-launcher/state.ini"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.stateHome ? row.stateHome : "unset");
    if (row.stateHome)
      setenv("XDG_STATE_HOME", row.stateHome, 1);
    else
      unsetenv("XDG_STATE_HOME");
    EXPECT_EQ(launcherStateFile(), row.file);
  }
}

TEST_F(LauncherState, KeepsEachFolderBesideTheOtherAndTheFileAsItWas) {
  setenv("XDG_STATE_HOME", (folder / "state").c_str(), 1);
  EXPECT_EQ(remembered(Remembered::LastFolder), std::nullopt);
  testing::writeFile(launcherStateFile(), "# kept\nlastFolder=/old\n");

  // The result is true on failure, so EXPECT_FALSE here means that the path was stored.
  EXPECT_FALSE(remember(Remembered::LastFolder, "/home/ann/Disc Images"));
  EXPECT_FALSE(remember(Remembered::KitFolder, "/opt/kit"));
  EXPECT_EQ(remembered(Remembered::LastFolder), fs::path("/home/ann/Disc Images"));
  EXPECT_EQ(remembered(Remembered::KitFolder), fs::path("/opt/kit"));
  // The comment line stays, lastFolder is replaced where it stood, and kitFolder, which had no
  // line yet, is added at the end.
  EXPECT_EQ(testing::readFile(launcherStateFile()), "# kept\nlastFolder=/home/ann/Disc Images\nkitFolder=/opt/kit\n");
  // Nothing else in its folder: no temporary file left behind.
  EXPECT_EQ(std::distance(fs::directory_iterator(launcherStateFile().parent_path()), fs::directory_iterator()), 1);
}

TEST_F(LauncherState, RefusesAPathItCouldNotReadBack) {
  ASSERT_FALSE(remember(Remembered::LastFolder, "/discs"));
  // A "#" after a space, a line break, and a space at the end: each is refused, and the /discs
  // stored before must survive the refusal.
  for (const char* path : {"/discs #2", "/two\nlines", "/trailing space "}) {
    SCOPED_TRACE(path);
    EXPECT_TRUE(remember(Remembered::LastFolder, path));
    EXPECT_EQ(remembered(Remembered::LastFolder), fs::path("/discs"));
  }
}

TEST_F(LauncherState, UnwritableFileIsAnError) {
  // With a regular file in the place of a parent folder, the launcher's folder cannot be created,
  // whatever the user's rights.
  testing::writeFile(folder / "home/.local/state", "a file where the folder goes");
  EXPECT_TRUE(remember(Remembered::KitFolder, "/opt/kit"));
  EXPECT_EQ(remembered(Remembered::KitFolder), std::nullopt);
}

TEST(KitFolder, NamesThePartItLacks) {
  TempFolder kit;
  // The first part lacking is named, in the order kit.json, interpreter, script. Each step below
  // supplies one part, so the next name comes up.
  EXPECT_EQ(missingKitPart(kit.path()), "kit.json");
  testing::writeFile(kit / "kit.json", "{}");
  EXPECT_EQ(missingKitPart(kit.path()), "python/bin/python3");
  testing::writeFile(kit / "python/bin/python3", "not executable");
  EXPECT_EQ(missingKitPart(kit.path()), "python/bin/python3");
  fs::remove(kit / "python/bin/python3");
  testing::writeExecutable(kit / "python/bin/python3", "#!/bin/sh\n");
  EXPECT_EQ(missingKitPart(kit.path()), "verrowin_kit.py");
  // An empty script is enough: its presence counts here, not its content.
  testing::writeFile(kit / "verrowin_kit.py", "");
  EXPECT_EQ(missingKitPart(kit.path()), std::nullopt);
}

}  // namespace
}  // namespace verrowin
