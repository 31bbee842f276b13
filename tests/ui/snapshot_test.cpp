// SPDX-License-Identifier: GPL-3.0-or-later
// The built launcher in snapshot mode, as a user's script would run it: a
// prepared support folder, the stand-in engine, and no display.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <QImage>

#include "platform/child_process.h"
#include "support/files.h"
#include "support/temp_folder.h"
#include "support/ui_scene.h"
#include "ui/palette.h"

namespace verrowin {
namespace {

namespace fs = std::filesystem;
using testing::TempFolder;
using testing::writeFile;

ExitStatus runLauncher(const TempFolder& folder, const std::vector<std::string>& arguments) {
  ChildSpec command;
  command.executable = getenv("VERROWIN_LAUNCHER");
  command.arguments = arguments;
  command.workingDirectory = folder.path();
  std::vector<std::string> environment = {"QT_QPA_PLATFORM=offscreen", "HOME=" + (folder / "home").string(),
                                          "VERROWIN_SAVE_DIR=" + (folder / "support").string(),
                                          "VERROWIN_ENGINE=" + (testing::fixtures() / "engine" / "verrowin").string(),
                                          "VERROWIN_STANDIN_DIR=" + (folder / "standins").string()};
  if (const char* path = getenv("PATH")) environment.push_back(std::string("PATH=") + path);
  command.environment = environment;
  return runChild(command).status;
}

TEST(SnapshotMode, WritesThePictureOfTheWindowAndQuits) {
  TempFolder folder;
  writeFile(folder / "home" / "Disc" / "TOLVANE.EXE", "MZ");
  writeFile(folder / "support" / "verrowin.ini", "cd=" + (folder / "home" / "Disc").string() + "\n");
  fs::create_directories(folder / "standins");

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
  EXPECT_TRUE(fs::exists(folder / "standins" / "calls"));
}

TEST(SnapshotMode, HoldsTheWholeColumnHoweverSmallTheScreen) {
  TempFolder folder;
  for (int slot = 0; slot < 10; ++slot)
    writeFile(folder / "support" / "QUARMBLE" / "TOLVANE" / (std::to_string(slot) + ".sav"),
              testing::saveSlotBytes("Player " + std::to_string(slot)));
  fs::create_directories(folder / "standins");

  // The offscreen platform's screen is 600 pixels tall; the column is not
  // cut to it, nor does its form scroll.
  ASSERT_EQ(runLauncher(folder, {"--snapshot", "w.png"}), 0);
  const QImage image((folder / "w.png").c_str(), "PNG");
  ASSERT_FALSE(image.isNull());
  EXPECT_GT(image.height(), 1100);
}

TEST(SnapshotMode, QuitsWithoutAFileWhenThePathCannotBeWritten) {
  TempFolder folder;
  ASSERT_EQ(runLauncher(folder, {"--snapshot", (folder / "missing" / "w.png").string()}), 0);
  EXPECT_FALSE(fs::exists(folder / "missing"));
}

}  // namespace
}  // namespace verrowin
