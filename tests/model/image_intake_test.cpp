// SPDX-License-Identifier: GPL-3.0-or-later
#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include "files/paths.h"
#include "model_test.h"
#include "support/disc_images.h"
#include "support/files.h"

namespace verrowin::testing {
namespace {

namespace fs = std::filesystem;

// Runs disc images of many kinds through the launcher model's image intake and checks the status
// text, the recorded disc path and what is left on disk. Most tests make an image below the
// world's root and hand it to takeIn, which starts the work and drains the loop, so the outcome is
// final when it returns. The test that holds bsdtar drives the model itself, because it needs to
// look at it midway. The three texts here are the refusals that the table of images expects.
const char* const notTheGame = "That image is not the game's disc: there is no TOLVANE.EXE on it.";
const char* const unreadable = "Could not read that disc image.";
const char* const zipOfImage =
    "That .zip holds a disc image, which only the build kit unpacks. Unzip it and choose the .iso inside.";

// An engine that fits, so the status after an unpack stays the intake's.
class ImageIntake : public ModelTest {
 protected:
  void SetUp() override {
    ModelTest::SetUp();
    World::installEngine();
  }
  // useImage only starts the work; the drain carries it to its end. A new model is made on each
  // call, so a second call in one test acts like a new start over the support folder the first one
  // left.
  LauncherModel& takeIn(const fs::path& image, SystemTools tools = {}) {
    LauncherModel& model = makeModel(std::move(tools));
    model.useImage(image);
    m_loop.drain();
    return model;
  }
  fs::path images() const { return World::root() / "images"; }
};

// The parameter pairs an image with the status it must end in, and that status also decides what
// the test expects of the disc path and the engine.
class ImageIntakeOf : public ImageIntake, public ::testing::WithParamInterface<std::pair<Image, const char*>> {};

TEST_P(ImageIntakeOf, EndsWithItsStatusAndLeavesTheImage) {
  auto [kind, status] = GetParam();
  fs::path image = makeImage(kind, images());
  LauncherModel& model = takeIn(image);
  EXPECT_EQ(model.status(), status);
  EXPECT_FALSE(model.busy());
  // The comparison needs the string_view: two const char pointers would compare addresses. After
  // any other status the path must be empty and the engine's match must have no answer at all,
  // which is not the same as false.
  bool unpacked = std::string_view(status) == "Disc unpacked.";
  EXPECT_EQ(model.discPath(), unpacked ? Paths::disc().string() : "");
  EXPECT_EQ(model.engineMatches(), unpacked ? std::optional(true) : std::nullopt);
  // The image belongs to the user, so it has to survive a successful unpack as well as a refusal.
  EXPECT_TRUE(fs::exists(image));
}

INSTANTIATE_TEST_SUITE_P(
    Images, ImageIntakeOf,
    ::testing::Values(std::pair{Image::Game, "Disc unpacked."}, std::pair{Image::HardLinkedGame, "Disc unpacked."},
                      std::pair{Image::OtherDisc, notTheGame}, std::pair{Image::ZipOfGame, zipOfImage},
                      std::pair{Image::Damaged, unreadable}, std::pair{Image::ReadOnly, "Disc unpacked."},
                      std::pair{Image::Escaping, notTheGame}, std::pair{Image::CutShort, unreadable},
                      std::pair{Image::Large, "Disc unpacked."}, std::pair{Image::Hostile, "Disc unpacked."}));

TEST_F(ImageIntake, ReadOnlyFilesAndFoldersBecomeTheOwnersToChange) {
  fs::path image = makeImage(Image::ReadOnly, images());
  // bsdtar alone keeps them read-only.
  fs::path direct = World::root() / "direct";
  fs::create_directories(direct);
  ASSERT_EQ(run("/usr/bin/bsdtar", {"-xf", image.string(), "-C", direct.string()}), 0);
  // Without this precondition the checks below could pass on an image whose files were writable
  // from the start.
  ASSERT_EQ(fs::status(direct / "DATA" / "ROOM1.DAT").permissions() & fs::perms::owner_write, fs::perms::none);

  takeIn(image);
  for (const fs::path& file : {Paths::disc() / "TOLVANE.EXE", Paths::disc() / "DATA" / "ROOM1.DAT"}) {
    fs::perms perms = fs::status(file).permissions();
    // Both bits are masked and compared with both, so a file that is readable but not writable
    // fails; a test for a nonzero result would let it through.
    EXPECT_EQ(perms & (fs::perms::owner_read | fs::perms::owner_write), fs::perms::owner_read | fs::perms::owner_write)
        << file;
  }
  // A folder needs the search bit too: without write and search its owner could not delete what
  // lies in it.
  EXPECT_EQ(fs::status(Paths::disc() / "DATA").permissions() & fs::perms::owner_all, fs::perms::owner_all);
}

// The places checked are the support folder, which is the parent of the staging folder and so
// where a climb of one level would land, and the folder the image was made in.
TEST_F(ImageIntake, EntriesThatWouldLeaveTheDiscFolderLandNowhereOutside) {
  takeIn(makeImage(Image::Escaping, images()));
  EXPECT_FALSE(fs::exists(Paths::support() / "outside.txt"));
  EXPECT_FALSE(fs::exists(images() / "absolute.txt"));
}

TEST_F(ImageIntake, ListsTheImageThenUnpacksItIntoAStagingFolder) {
  fs::path image = World::root() / "My Disc.iso";
  // The new name has a space in it, so the argument lists below also show that the path reaches
  // the tools as one argument.
  fs::rename(makeImage(Image::Game, images()), image);
  // Has to be in place before useImage; it keeps bsdtar from finishing while the busy state is
  // read.
  Hold hold("tools.bsdtar");
  LauncherModel& model = makeModel(recordingTools());
  model.useImage(image);
  EXPECT_TRUE(model.busy());
  EXPECT_TRUE(model.canCancel());
  EXPECT_EQ(model.status(), "Unpacking My Disc.iso\u2026");
  hold.release();
  m_loop.drain();
  EXPECT_EQ(model.status(), "Disc unpacked.");
  EXPECT_FALSE(model.canCancel());

  const std::string staging = (Paths::support() / ".disc-unpacking").string();
  std::vector<std::vector<std::string>> tars;
  for (const Call& call : callsOf("tools.bsdtar")) tars.push_back(call.arguments);
  // Sorting makes the check independent of the order in which the calls were recorded: "-tf" comes
  // before "-tvf", and "-xf" last. The test therefore proves which calls were made, not their
  // order.
  std::sort(tars.begin(), tars.end());
  EXPECT_EQ(tars, (std::vector<std::vector<std::string>>{
                      {"-tf", image.string()},
                      {"-tvf", image.string()},
                      {"-xf", image.string(), "--no-same-owner", "--no-same-permissions", "-C", staging},
                  }));
  std::vector<Call> chmods = callsOf("tools.chmod");
  ASSERT_EQ(chmods.size(), 1u);
  // The capital X gives the owner search on folders without making plain files executable; set-id
  // bits and writing by others are taken away.
  EXPECT_EQ(chmods[0].arguments, (std::vector<std::string>{"-R", "u+rwX,ug-s,o-w", staging}));
  EXPECT_FALSE(fs::exists(staging));
  EXPECT_TRUE(model.discIsValid());
}

TEST_F(ImageIntake, MissingToolOrUnwritableSupportFolderIsNamed) {
  struct Row {
    bool bsdtarMissing;
    const char* status;
  };
  const Row rows[] = {
      {true, "Could not unpack: /nonexistent/tool is missing. It comes with libarchive-tools."},
      {false, "Could not unpack: /nonexistent/tool is missing. It comes with coreutils."},
  };
  for (const Row& row : rows) {
    // The conditional yields the member itself, so one tool is replaced in each row and the other
    // keeps its default.
    SystemTools tools;
    (row.bsdtarMissing ? tools.bsdtar : tools.chmod) = "/nonexistent/tool";
    LauncherModel& model = takeIn(makeImage(Image::Game, images()), tools);
    EXPECT_EQ(model.status(), row.status);
    EXPECT_EQ(model.discPath(), "");
    EXPECT_FALSE(fs::exists(Paths::disc()));
  }
  // A file where the support folder should be: nothing can be made there.
  fs::path image = makeImage(Image::Game, images());
  // The folder has to go first, as a file cannot be written where a folder stands. Making anything
  // below that file then fails with "Not a directory", the reason the status quotes.
  fs::remove_all(Paths::support());
  writeFile(Paths::support(), "");
  LauncherModel& model = takeIn(image);
  EXPECT_EQ(model.status(), "Could not unpack: ~/Support Folder cannot be written to (Not a directory).");
  EXPECT_EQ(model.discPath(), "");
}

// Following the link would empty or fill a folder that is not the launcher's, so keep.txt must
// survive there and the game's program must not turn up beside it.
TEST_F(ImageIntake, LinkInTheDiscFolderPlaceIsRemovedNotFollowed) {
  fs::path elsewhere = World::root() / "elsewhere";
  writeFile(elsewhere / "keep.txt", "mine");
  fs::create_symlink(elsewhere, Paths::disc());
  LauncherModel& model = takeIn(makeImage(Image::Game, images()));
  EXPECT_EQ(model.status(), "Disc unpacked.");
  EXPECT_FALSE(fs::is_symlink(Paths::disc()));
  EXPECT_EQ(readFile(elsewhere / "keep.txt"), "mine");
  EXPECT_FALSE(fs::exists(elsewhere / "TOLVANE.EXE"));
}

TEST_F(ImageIntake, ImageInsideTheDiscFolderIsNeverRemoved) {
  fs::path image = makeImage(Image::Game, images());
  // This first intake creates the disc folder that the image is then copied into.
  takeIn(image);
  fs::path inside = Paths::disc() / "game.iso";
  fs::copy_file(image, inside);
  // The link reaches the same file by another spelling, which a comparison of the path's text
  // alone would miss.
  fs::create_directory_symlink(Paths::disc(), World::root() / "link to disc");
  for (const fs::path& chosen : {inside, World::root() / "link to disc" / "game.iso"}) {
    LauncherModel& model = takeIn(chosen);
    EXPECT_EQ(model.status(),
              "That image lies in the launcher's own disc folder, which unpacking empties first. Move it elsewhere.")
        << chosen;
    EXPECT_TRUE(fs::exists(inside)) << chosen;
  }
}

}  // namespace
}  // namespace verrowin::testing
