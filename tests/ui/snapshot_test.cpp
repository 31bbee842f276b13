// SPDX-License-Identifier: GPL-3.0-or-later
// The built launcher in snapshot mode, as a user's script would run it: a
// prepared support folder, the stand-in engine, and no display.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <QImage>

#include "platform/child_process.h"
#include "support/files.h"
#include "support/standin.h"
#include "support/temp_folder.h"
#include "support/ui_scene.h"
#include "ui/widgets/palette.h"

namespace verrowin {
namespace {

namespace fs = std::filesystem;
using testing::TempFolder;
using testing::writeFile;

ChildSpec launcher(const TempFolder& folder, const std::vector<std::string>& arguments) {
  ChildSpec command;
  command.executable = getenv("VERROWIN_LAUNCHER");
  command.arguments = arguments;
  command.workingDirectory = folder.path();
  std::vector<std::string> environment = {"QT_QPA_PLATFORM=offscreen", "HOME=" + (folder / "home").string(),
                                          "VERROWIN_SAVE_DIR=" + (folder / "support").string(),
                                          "VERROWIN_ENGINE=" + (testing::fixtures() / "engine" / "verrowin").string(),
                                          "VERROWIN_STANDIN_DIR=" + testing::standinFolder().string()};
  if (const char* path = getenv("PATH")) environment.push_back(std::string("PATH=") + path);
  command.environment = environment;
  return command;
}

ExitStatus runLauncher(const TempFolder& folder, const std::vector<std::string>& arguments) {
  return runChild(launcher(folder, arguments)).status;
}

TEST(SnapshotMode, WritesThePictureOfTheWindowAndQuits) {
  testing::clearStandins();
  TempFolder folder;
  writeFile(folder / "home" / "Disc" / "TOLVANE.EXE", "MZ");
  writeFile(folder / "support" / "verrowin.ini", "cd=" + (folder / "home" / "Disc").string() + "\n");

  ASSERT_EQ(runLauncher(folder, {"--snapshot", "w.png"}), 0);
  const QImage image((folder / "w.png").c_str(), "PNG");
  ASSERT_FALSE(image.isNull());
  EXPECT_EQ(image.width(), 560);
  EXPECT_GT(image.height(), 400);
  // The header's gradient at the top right, the logo's band at its place.
  const QColor top = image.pixelColor(550, 0);
  EXPECT_EQ(top.red(), 255);
  EXPECT_NEAR(top.green(), 0.90 * 255, 1.5);
  EXPECT_NEAR(top.blue(), 0.52 * 255, 1.5);
  EXPECT_EQ(image.pixelColor(24 + 42, 18 + 33).rgb(), Palette::ink().rgb());
  // The engine was asked about the disc on the way.
  EXPECT_FALSE(testing::callsOf("engine.check").empty());
}

TEST(SnapshotMode, HoldsTheWholeColumnHoweverSmallTheScreen) {
  TempFolder folder;
  for (int slot = 0; slot < 10; ++slot)
    writeFile(folder / "support" / "QUARMBLE" / "TOLVANE" / (std::to_string(slot) + ".sav"),
              testing::saveSlotBytes("Player " + std::to_string(slot)));

  // The offscreen platform's screen is 600 pixels tall; the column is not
  // cut to it, nor does its form scroll.
  ASSERT_EQ(runLauncher(folder, {"--snapshot", "w.png"}), 0);
  const QImage image((folder / "w.png").c_str(), "PNG");
  ASSERT_FALSE(image.isNull());
  EXPECT_GT(image.height(), 1100);
}

// As the screenshots are made: the picture waits for the state, not for a
// time. The disc given on the command line is checked by the held engine.
TEST(SnapshotMode, WaitsForTheStatusAndTheModelToSettle) {
  TempFolder folder;
  const fs::path disc = folder / "home" / "Disc";
  writeFile(disc / "TOLVANE.EXE", "MZ");
  testing::Hold check("engine.check");
  Spawned spawned = spawnChild(launcher(folder, {"--snapshot", "w.png", "--snapshot-when", "Disc folder", disc}));
  ASSERT_FALSE(spawned.error) << spawned.error.message();
  check.waitUntilHeld();
  EXPECT_FALSE(fs::exists(folder / "w.png")) << "taken before the engine answered";
  check.release();
  EXPECT_EQ(waitForChild(spawned.pid), 0);
  EXPECT_FALSE(QImage((folder / "w.png").c_str(), "PNG").isNull());
}

TEST(SnapshotMode, QuitsWithoutAFileWhenThePathCannotBeWritten) {
  TempFolder folder;
  ASSERT_EQ(runLauncher(folder, {"--snapshot", (folder / "missing" / "w.png").string()}), 0);
  EXPECT_FALSE(fs::exists(folder / "missing"));
}

}  // namespace
}  // namespace verrowin
