// SPDX-License-Identifier: GPL-3.0-or-later
#include <limits.h>

#include <filesystem>
#include <functional>

#include "files/paths.h"
#include "model_test.h"
#include "support/files.h"

namespace verrowin::testing {
namespace {

namespace fs = std::filesystem;

class OutsideIntake : public ModelTest {
 protected:
  void SetUp() override {
    ModelTest::SetUp();
    World::installEngine();
  }
};

TEST_F(OutsideIntake, TakesAFolderOrAnImageByItsNameAndRefusesTheRest) {
  // These two serve mainly for their paths: the world is reset for each row, which then lays down
  // its own files.
  const fs::path disc = makeDisc("Dropped Disc");
  const fs::path other = World::discs() / "Holiday Photos";
  fs::create_directories(other);
  struct Row {
    fs::path path;
    const char* status;  // null: taken in as an image
    bool folder;
  };
  const Row rows[] = {
      {disc, "Disc folder set.", true},
      {other, "That folder is not the game's disc: there is no TOLVANE.EXE in it.", false},
      {World::root() / "Disc.ISO", nullptr, false},
      {World::root() / "disk.img", nullptr, false},
      {World::root() / "Disc.zip",
       "Cannot use Disc.zip: only a disc image (.iso or .img) or a folder with the disc's files will do.", false},
      {World::root() / "notes.txt",
       "Cannot use notes.txt: only a disc image (.iso or .img) or a folder with the disc's files will do.", false},
      {World::root() / "gone.iso", "Cannot use gone.iso: there is no such file or folder.", false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.path.string());
    World::reset();
    World::installEngine();
    // The extension decides what is laid: Disc.ISO and notes.txt become files, "Dropped Disc" has
    // none and becomes a folder below, and gone.iso stays absent so that its row meets a missing
    // path.
    if (row.path.has_extension() && row.path.filename() != "gone.iso") writeFile(row.path, "bytes");
    if (row.folder || row.path == other) fs::create_directories(row.path);
    if (row.path == disc) writeFile(disc / "TOLVANE.EXE", "MZ");
    LauncherModel& model = makeModel(recordingTools());
    m_loop.drain();
    model.takeIn(row.path);
    m_loop.drain();
    const std::vector<Call> unpacks = callsOf("tools.bsdtar");
    // A row with a status must end without any unpacking; a row without one must have started
    // exactly one.
    if (row.status) {
      EXPECT_EQ(model.status(), row.status);
      EXPECT_TRUE(unpacks.empty());
    } else {
      // An assertion that stops the test, since the next lines index the first call.
      ASSERT_EQ(unpacks.size(), 1u);
      // The path has to be one whole argument, not a part of another.
      EXPECT_NE(std::find(unpacks[0].arguments.begin(), unpacks[0].arguments.end(), row.path.string()),
                unpacks[0].arguments.end());
    }
    // Image rows expect an empty disc path too, although their unpacking ran.
    EXPECT_EQ(model.discPath(), row.folder ? disc.string() : "");
  }
}

TEST_F(OutsideIntake, NothingIsTakenInWhileAnImageUnpacks) {
  writeFile(World::root() / "first.iso", "bytes");
  const fs::path disc = makeDisc("Second");
  LauncherModel& model = makeModel(recordingTools());
  m_loop.drain();
  // Set before the image is taken in, so the unpacking cannot finish before the second disc is
  // offered.
  Hold hold("tools.bsdtar");
  model.takeIn(World::root() / "first.iso");
  hold.waitUntilHeld();
  model.takeIn(disc);
  // Checked before the release, while the first image is still being unpacked: the folder changes
  // neither the status nor the disc path.
  EXPECT_EQ(model.status(), "Unpacking first.iso\u2026");
  EXPECT_EQ(model.discPath(), "");
  hold.release();
  m_loop.drain();
  EXPECT_EQ(callsOf("tools.bsdtar").size(), 1u);
}

TEST_F(OutsideIntake, ADropOfSomethingElseIsRefused) {
  LauncherModel& model = makeModel();
  model.refuseDrop();
  EXPECT_EQ(model.status(), "Only one disc image or one folder with the disc's files can be dropped here.");
  EXPECT_EQ(model.statusMessage().kind, StatusKind::Failure);
}

TEST_F(OutsideIntake, MountedDiscsAreFoundInTheBackground) {
  const fs::path disc = makeDisc("GAME DISC");
  const fs::path udf = makeDisc("DVD");
  const fs::path otherCd = World::discs() / "MUSIC";
  fs::create_directories(otherCd);
  const fs::path table = World::root() / "mountinfo";
  // The mount table writes a space as \040, so "GAME DISC" becomes "GAME\040DISC". The loop ends
  // because the replacement holds no space itself.
  auto escaped = [](std::string path) {
    for (std::size_t at; (at = path.find(' ')) != std::string::npos;) path.replace(at, 1, "\\040");
    return path;
  };
  // Of the five mounts two qualify: an iso9660 and a udf one whose folders hold TOLVANE.EXE. The
  // MUSIC disc has the right file system but no game, and the ext4 mounts are no discs, even the
  // one at the folder that contains the others.
  writeFile(table,
            "22 1 8:1 / / rw,relatime shared:1 - ext4 /dev/sda1 rw\n"
            "40 22 11:0 / " +
                escaped(disc.string()) +
                " ro,nosuid shared:9 - iso9660 /dev/sr0 ro\n"
                "41 22 11:1 / " +
                udf.string() +
                " ro shared:10 - udf /dev/sr1 ro\n"
                "42 22 11:2 / " +
                otherCd.string() +
                " ro shared:11 - iso9660 /dev/sr2 ro\n"
                "43 22 8:2 / " +
                World::discs().string() + " rw shared:12 - ext4 /dev/sda2 rw\n");
  SystemTools tools;
  tools.mountTable = table;
  LauncherModel& model = makeModel(tools);
  m_loop.drain();
  model.findMountedDiscs();
  EXPECT_TRUE(model.mountedDiscs().empty()) << "not found on the caller's thread";
  m_loop.drain();
  // The discs come in the table's order, each named after the last part of its mount point with
  // the space restored.
  EXPECT_EQ(model.mountedDiscs(), (std::vector<MountedDisc>{{"GAME DISC", disc}, {"DVD", udf}}));

  // Looked for again: the drive was emptied.
  writeFile(table, "22 1 8:1 / / rw,relatime shared:1 - ext4 /dev/sda1 rw\n");
  model.findMountedDiscs();
  m_loop.drain();
  // A new search replaces the earlier list instead of adding to it.
  EXPECT_TRUE(model.mountedDiscs().empty());
}

// Paths the system cannot open: said so, not taken for a folder without
// the game or a missing file.
TEST_F(OutsideIntake, APathTooLongToUseIsSaidToBe) {
  // Each step adds 201 characters, in names short enough to be valid, so that the total length
  // alone is at fault. From a root of 20 characters, 20 steps give 4040, still within a PATH_MAX
  // of 4096, and the next gives 4241.
  std::string longPath = World::root().string();
  while (longPath.size() <= PATH_MAX) longPath += "/" + std::string(200, 'd');
  // The other two paths have a single name past NAME_MAX, by one character and by the four of
  // ".iso"; the latter looks like an image by its extension.
  const fs::path paths[] = {longPath, World::root() / std::string(NAME_MAX + 1, 'n'),
                            World::root() / (std::string(NAME_MAX, 'n') + ".iso")};
  const std::pair<const char*, std::function<void(LauncherModel&, const fs::path&)>> entries[] = {
      {"from outside", [](LauncherModel& model, const fs::path& path) { model.takeIn(path); }},
      {"as a folder", [](LauncherModel& model, const fs::path& path) { model.useFolder(path); }},
      {"as an image", [](LauncherModel& model, const fs::path& path) { model.useImage(path); }},
  };
  for (const fs::path& path : paths) {
    for (const auto& [name, use] : entries) {
      // The length stands in for the path, which would fill the trace with thousands of
      // characters.
      SCOPED_TRACE(std::string(name) + " " + std::to_string(path.native().size()));
      World::reset();
      LauncherModel& model = makeModel(recordingTools());
      m_loop.drain();
      use(model, path);
      m_loop.drain();
      EXPECT_EQ(model.status(), "That path is too long to use.");
      EXPECT_TRUE(callsOf("tools.bsdtar").empty());
    }
  }
}

}  // namespace
}  // namespace verrowin::testing
