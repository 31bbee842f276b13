// SPDX-License-Identifier: GPL-3.0-or-later
// A nearly full file system under the support folder: the save fails with
// the system's reason and keeps the old file byte for byte; an unpack that
// does not fit keeps the old disc and leaves the settings room.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <functional>

#include "bad_input_table.h"
#include "files/paths.h"
#include "helper_process.h"
#include "launcher_patterns.h"
#include "model/launcher_model.h"
#include "small_mount.h"
#include "support/drainable_loop.h"
#include "support/files.h"
#include "support/support_folder.h"
#include "support/temp_folder.h"
#include "tree_snapshot.h"

namespace verrowin {
namespace {

namespace fs = std::filesystem;

// The test's support folder, and no kit.
const Locations& here() { return testing::temporaryLocations(); }
using testing::readFile;
using testing::writeFile;

TEST(FullDisk, SaveFailsWithTheReasonAndKeepsTheOldFile) {
  testing::SmallMount disk(here().support(), 256 * 1024);
  if (!disk.unavailable().empty()) GTEST_SKIP() << disk.unavailable();
  const std::string old = testing::engineLines(20) + "fullscreen=0\n";
  writeFile(here().ini(), old);
  disk.fill("filler");

  DrainableLoop loop;
  LauncherModel model(loop, {}, here());
  loop.drain();
  model.setFullscreen(true);
  const std::string expected = "Could not save settings: " + std::generic_category().message(ENOSPC);
  EXPECT_EQ(model.status(), expected);
  EXPECT_EQ(readFile(here().ini()), old);
  EXPECT_TRUE(model.fullscreen());
  EXPECT_EQ(testing::snapshotOf(here().support()).size(), 2u) << "a temporary file was left behind";
  std::printf("full disk: save status \"%s\", old file intact (%zu of %zu bytes)\n", model.status().c_str(),
              readFile(here().ini()) == old ? old.size() : 0, old.size());

  // With room again, the next assignment saves all ten, the engine's lines kept.
  fs::remove(here().support() / "filler");
  model.setSmooth(false);
  std::string now = readFile(here().ini());
  EXPECT_TRUE(now.starts_with(testing::engineLines(20)));
  EXPECT_NE(now.find("fullscreen=1\n"), std::string::npos);
}

TEST(FullDisk, TheSpaceADeadWriterHeldIsFreedForTheSave) {
  testing::SmallMount disk(here().support(), 256 * 1024);
  if (!disk.unavailable().empty()) GTEST_SKIP() << disk.unavailable();
  writeFile(here().ini(), "fullscreen=0\n");
  disk.fill(".verrowin.ini.tmp-" + std::to_string(testing::goneProcessId()) + "-0");

  DrainableLoop loop;
  LauncherModel model(loop, {}, here());
  loop.drain();
  model.setFullscreen(true);
  EXPECT_EQ(model.status(), "");
  EXPECT_EQ(testing::snapshotOf(here().support()).size(), 1u);
}

// An image whose files need more room than the disk has left.
fs::path imageTooLargeFor(const testing::TempFolder& scratch, std::size_t bytes) {
  return testing::imageOf(scratch.path(), {{"TOLVANE.EXE", "MZ"}, {"MOVIES.DAT", testing::randomBytes(bytes)}},
                          "iso9660");
}

// The last unpack's disc, named in the settings, and a save: what a
// failed unpack must leave as it was.
struct OldDisc {
  explicit OldDisc(const testing::TempFolder& scratch) {
    writeFile(here().disc() / "TOLVANE.EXE", "MZ old");
    writeFile(here().disc() / ".unpacked-by-launcher", "");
    writeFile(here().ini(), testing::engineLines(5) + "cd=" + here().disc().string() + "\n");
    testing::writeSaveSlot(here().saves(), 0, "Ann");
    support = testing::snapshotOf(here().support());
    outside = testing::snapshotOf(scratch.path());
  }
  std::string changes(const testing::TempFolder& scratch) const {
    return testing::supportChangesSince(here().support(), support) +
           testing::changesBetween(outside, testing::snapshotOf(scratch.path()));
  }
  testing::TreeSnapshot support, outside;
};

// A bsdtar that, as it starts to unpack, finds the disk filled by someone
// else but for 256 KiB.
fs::path toolsFillingTheDisk(const testing::TempFolder& scratch) {
  // Only a call whose first argument starts with -x fills the disk; other calls go straight to the
  // real bsdtar. stat prints free blocks and block size as a product, such as 16000*4096, which
  // the shell arithmetic works out before taking off 262144 bytes. If the filling fails, exit code
  // 9 ends the script before anything is unpacked.
  fs::path tool = scratch / "tools" / "bsdtar";
  testing::writeExecutable(tool,
                           "#!/bin/sh\n"
                           "case \"$1\" in -x*)\n"
                           "  free=$(stat -f -c '%a*%S' \"$VERROWIN_SAVE_DIR\")\n"
                           "  fallocate -l $(( $free - 262144 )) \"$VERROWIN_SAVE_DIR/filler\" || exit 9 ;;\n"
                           "esac\n"
                           "exec /usr/bin/bsdtar \"$@\"\n");
  return tool;
}

TEST(FullDisk, UnpackThatCannotFitKeepsTheOldDiscAndLeavesRoomForTheSettings) {
  struct Row {
    const char* name;
    std::size_t diskBytes;
    bool filledByOthers;
    std::function<bool(const std::string&)> status;
  };
  const std::string support = here().support().string();
  const Row rows[] = {
      {"refused before unpacking", 1 << 20, false,
       [&](const std::string& status) {
         return status.starts_with("Not enough space to unpack: it needs 20 MB, and " + support + " has ") &&
                status.ends_with(" MB free.");
       }},
      {"disk filled while unpacking", 64 << 20, true,
       [](const std::string& status) { return status == "Could not unpack that disc image: No space left on device"; }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    testing::SmallMount disk(here().support(), row.diskBytes);
    if (!disk.unavailable().empty()) GTEST_SKIP() << disk.unavailable();
    testing::TempFolder scratch;
    fs::path image = imageTooLargeFor(scratch, 3 * 1024 * 1024);
    SystemTools tools;
    if (row.filledByOthers) tools.bsdtar = toolsFillingTheDisk(scratch);
    OldDisc old(scratch);

    DrainableLoop loop;
    LauncherModel model(loop, tools, here());
    loop.drain();
    model.useImage(image);
    loop.drain();
    EXPECT_TRUE(row.status(model.status())) << model.status();
    EXPECT_EQ(model.discPath(), here().disc().string());
    fs::remove(here().support() / "filler");
    EXPECT_EQ(old.changes(scratch), "");
    std::printf("full disk, %s: unpack status \"%s\"\n", row.name, model.status().c_str());
    // Nothing of the new image holds on to the room the settings need.
    std::string unpackStatus = model.status();
    model.setFullscreen(true);
    EXPECT_EQ(model.status(), unpackStatus);
    EXPECT_NE(readFile(here().ini()).find("\nfullscreen=1\n"), std::string::npos);
  }
}

TEST(FullDisk, ReadOnlySupportFolderIsNamedBeforeAnything) {
  testing::SmallMount disk(here().support(), 1 << 20);
  if (!disk.unavailable().empty()) GTEST_SKIP() << disk.unavailable();
  testing::TempFolder scratch;
  fs::path image = imageTooLargeFor(scratch, 1024);
  if (!disk.makeReadOnly()) GTEST_SKIP() << "cannot make the tmpfs read-only";
  DrainableLoop loop;
  LauncherModel model(loop, {}, here());
  model.useImage(image);
  loop.drain();
  EXPECT_EQ(model.status(), "Could not unpack: " + here().support().string() + " cannot be written to (" +
                                std::generic_category().message(EROFS) + ").");
}

}  // namespace
}  // namespace verrowin
