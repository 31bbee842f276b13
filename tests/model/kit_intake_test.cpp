// SPDX-License-Identifier: GPL-3.0-or-later
#include <filesystem>

#include "files/paths.h"
#include "model_test.h"
#include "support/disc_images.h"
#include "support/files.h"

namespace verrowin::testing {
namespace {

namespace fs = std::filesystem;

const char* const notTheGame = "That image is not the game's disc: there is no TOLVANE.EXE on it.";
// Expected after status 1 and after a signal; status 65 has the message above instead.
const char* const cannotUnpack = "Could not unpack that disc image. Is it a .iso, or a .zip with one inside?";

using KitIntake = ModelTest;

TEST_F(KitIntake, KitExtractsTheImageWhileTheModelStaysUsable) {
  fs::path image = World::root() / "images" / "My Disc.iso";
  fs::create_directories(image.parent_path());
  // Copied under a name with a space, which must reach both the status text and the kit's argument
  // in one piece.
  fs::copy_file(makeImage(Image::Game, World::root() / "made"), image);
  LauncherModel& model = makeModel();
  Hold hold("kit.extract");
  model.useImage(image);
  // True without a turn of the loop: useImage() marks the model busy before it returns.
  EXPECT_TRUE(model.busy());
  EXPECT_EQ(model.status(), "Unpacking My Disc.iso\u2026");
  EXPECT_FALSE(model.canPlay());
  model.setSkipIntro(true);
  EXPECT_NE(settingsFile().find("skip_intro=1"), std::string::npos);
  hold.release();
  m_loop.drain();

  EXPECT_FALSE(model.busy());
  EXPECT_EQ(model.status(), "Disc unpacked.");
  EXPECT_EQ(model.discPath(), Paths::disc().string());
  // The newline in the pattern makes sure that the saved path ends there and is not just the start
  // of a longer one.
  EXPECT_NE(settingsFile().find("cd=" + Paths::disc().string() + "\n"), std::string::npos);
  std::vector<Call> extracts = callsOf("kit.extract");
  ASSERT_EQ(extracts.size(), 1u);
  EXPECT_EQ(extracts[0].arguments,
            (std::vector<std::string>{"-I", "-B", (fixtures() / "kit" / "verrowin_kit.py").string(), "extract",
                                      "--replace", image.string(), Paths::disc().string()}));
  EXPECT_EQ(extracts[0].standardOutput, "/dev/null");
  EXPECT_EQ(extracts[0].standardError, "/dev/null");
  EXPECT_FALSE(fs::exists(Paths::support() / "engine-build.log"));
  // Taking the disc in checks the engine, with a build allowed.
  EXPECT_EQ(callsOf("kit.check").size(), 1u);
  // The model started without a disc, so this answer can only come from the check after unpacking.
  EXPECT_EQ(model.engineMatches(), true);
}

TEST_F(KitIntake, ExtractStatusDecidesTheOutcome) {
  struct Row {
    const char* answered;
    const char* status;
  };
  // After a 0 the launcher takes the kit's word: no look into the folder.
  const Row rows[] = {{"0", "Disc unpacked."}, {"65", notTheGame}, {"1", cannotUnpack}, {"signal KILL", cannotUnpack}};
  for (const Row& row : rows) {
    World::reset();
    answer("kit.extract", row.answered);
    LauncherModel& model = makeModel();
    // No such file is created, because the scripted status alone decides the outcome.
    model.useImage(World::root() / "game.iso");
    m_loop.drain();
    EXPECT_EQ(model.status(), row.status) << row.answered;
    EXPECT_FALSE(model.busy());
    // Going through string_view compares the text; two const char pointers would be compared by
    // address.
    bool succeeded = std::string_view(row.answered) == "0";
    EXPECT_EQ(model.discPath(), succeeded ? Paths::disc().string() : "") << row.answered;
    // A failed extract saves nothing, so on a fresh start the settings file does not even appear.
    EXPECT_EQ(fs::exists(Paths::ini()), succeeded) << row.answered;
    // Holds for the 0 row as well, unlike the full extraction above, which ends in a check.
    EXPECT_TRUE(callsOf("kit.check").empty()) << row.answered;
  }
}

TEST_F(KitIntake, FromOutsideAZipIsAnImageToo) {
  writeFile(World::root() / "Disc.ZIP", "bytes");
  writeFile(World::root() / "notes.txt", "bytes");
  LauncherModel& model = makeModel();
  // Both files hold the same bytes, so the name is what decides. The upper-case .ZIP also shows
  // that the case of the ending does not matter.
  model.takeIn(World::root() / "notes.txt");
  EXPECT_EQ(model.status(),
            "Cannot use notes.txt: only a disc image (.iso, .img or .zip) or a folder with the disc's files will do.");
  model.takeIn(World::root() / "Disc.ZIP");
  m_loop.drain();
  // One call in all, so the refused notes.txt never reached the kit.
  ASSERT_EQ(callsOf("kit.extract").size(), 1u);
}

class KitIntakeOfImage : public ModelTest, public ::testing::WithParamInterface<std::pair<Image, const char*>> {};

TEST_P(KitIntakeOfImage, EndsWithItsStatus) {
  auto [kind, status] = GetParam();
  fs::path image = makeImage(kind, World::root() / "images");
  LauncherModel& model = makeModel();
  model.useImage(image);
  m_loop.drain();
  EXPECT_EQ(model.status(), status);
  // The user's image must survive each outcome, success or failure.
  EXPECT_TRUE(fs::exists(image));
}

// Of the failing kinds, only OtherDisc gets the message about the wrong disc. Damaged and Escaping
// share the general one.
INSTANTIATE_TEST_SUITE_P(
    Images, KitIntakeOfImage,
    ::testing::Values(std::pair{Image::Game, "Disc unpacked."}, std::pair{Image::OtherDisc, notTheGame},
                      std::pair{Image::ZipOfGame, "Disc unpacked."}, std::pair{Image::Damaged, cannotUnpack},
                      std::pair{Image::ReadOnly, "Disc unpacked."}, std::pair{Image::Escaping, cannotUnpack}));

}  // namespace
}  // namespace verrowin::testing
