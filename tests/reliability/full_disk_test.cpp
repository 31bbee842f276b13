// SPDX-License-Identifier: GPL-3.0-or-later
// A nearly full file system under the support folder: the save fails with
// the system's reason and keeps the old file byte for byte; the unpack
// fails with its message and changes nothing outside the disc folder.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>

#include "bad_input_table.h"
#include "files/paths.h"
#include "helper_process.h"
#include "launcher_patterns.h"
#include "model/launcher_model.h"
#include "platform/drainable_loop.h"
#include "small_mount.h"
#include "support/files.h"
#include "support/support_folder.h"
#include "support/temp_folder.h"
#include "tree_snapshot.h"

namespace verrowin {
namespace {

namespace fs = std::filesystem;
using testing::readFile;
using testing::writeFile;

TEST(FullDisk, SaveFailsWithTheReasonAndKeepsTheOldFile) {
  testing::SmallMount disk(testing::temporarySupportFolder(), 256 * 1024);
  if (!disk.unavailable().empty()) GTEST_SKIP() << disk.unavailable();
  const std::string old = testing::engineLines(20) + "fullscreen=0\n";
  writeFile(Paths::ini(), old);
  disk.fill("filler");

  DrainableLoop loop;
  LauncherModel model(loop);
  loop.drain();
  model.setFullscreen(true);
  const std::string expected = "Could not save settings: " + std::generic_category().message(ENOSPC);
  EXPECT_EQ(model.status(), expected);
  EXPECT_EQ(readFile(Paths::ini()), old);
  EXPECT_TRUE(model.fullscreen());
  EXPECT_EQ(testing::snapshotOf(Paths::support()).size(), 2u) << "a temporary file was left behind";
  std::printf("full disk: save status \"%s\", old file intact (%zu of %zu bytes)\n", model.status().c_str(),
              readFile(Paths::ini()) == old ? old.size() : 0, old.size());

  // With room again, the next assignment saves all ten, the engine's lines kept.
  fs::remove(Paths::support() / "filler");
  model.setSmooth(false);
  std::string now = readFile(Paths::ini());
  EXPECT_TRUE(now.starts_with(testing::engineLines(20)));
  EXPECT_NE(now.find("fullscreen=1\n"), std::string::npos);
}

TEST(FullDisk, TheSpaceADeadWriterHeldIsFreedForTheSave) {
  testing::SmallMount disk(testing::temporarySupportFolder(), 256 * 1024);
  if (!disk.unavailable().empty()) GTEST_SKIP() << disk.unavailable();
  writeFile(Paths::ini(), "fullscreen=0\n");
  disk.fill(".verrowin.ini.tmp-" + std::to_string(testing::goneProcessId()) + "-0");

  DrainableLoop loop;
  LauncherModel model(loop);
  loop.drain();
  model.setFullscreen(true);
  EXPECT_EQ(model.status(), "");
  EXPECT_EQ(testing::snapshotOf(Paths::support()).size(), 1u);
}

// An image whose files need more room than the disk has left.
fs::path imageTooLargeFor(const testing::TempFolder& scratch, std::size_t bytes) {
  return testing::imageOf(scratch.path(), {{"TOLVANE.EXE", "MZ"}, {"MOVIES.DAT", testing::randomBytes(bytes)}},
                          "iso9660");
}

TEST(FullDisk, UnpackFailsAndChangesNothingOutsideTheDiscFolder) {
  testing::SmallMount disk(testing::temporarySupportFolder(), 1024 * 1024);
  if (!disk.unavailable().empty()) GTEST_SKIP() << disk.unavailable();
  testing::TempFolder scratch;
  fs::path image = imageTooLargeFor(scratch, 3 * 1024 * 1024);
  writeFile(scratch / "old disc" / "TOLVANE.EXE", "MZ");
  writeFile(Paths::ini(), testing::engineLines(5) + "cd=" + (scratch / "old disc").string() + "\n");
  testing::writeSaveSlot(0, "Ann");
  writeFile(Paths::disc() / "left from before", "x");
  testing::TreeSnapshot supportBefore = testing::snapshotOf(Paths::support());
  testing::TreeSnapshot scratchBefore = testing::snapshotOf(scratch.path());

  DrainableLoop loop;
  LauncherModel model(loop);
  loop.drain();
  model.useImage(image);
  loop.drain();
  EXPECT_EQ(model.status(), "Could not read that disc image.");
  EXPECT_FALSE(model.busy());
  EXPECT_EQ(model.discPath(), (scratch / "old disc").string());
  std::string changes = testing::changesBetween(supportBefore, testing::snapshotOf(Paths::support()), {"disc"});
  EXPECT_EQ(changes, "");
  EXPECT_EQ(testing::changesBetween(scratchBefore, testing::snapshotOf(scratch.path())), "");
  std::printf("full disk: unpack status \"%s\", changes outside the disc folder: %s\n", model.status().c_str(),
              changes.empty() ? "none" : changes.c_str());
}

}  // namespace
}  // namespace verrowin
