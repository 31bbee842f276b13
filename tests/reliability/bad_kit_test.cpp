// SPDX-License-Identifier: GPL-3.0-or-later
// Bad inputs with a build kit, through the model and the real kit stand-in:
// a kit that cannot start, a kit that ends by a signal, a build that never
// ends. Each gives its status, and nothing is lost.
#include <gtest/gtest.h>
#include <unistd.h>

#include "bad_input_table.h"
#include "files/paths.h"
#include "launcher_patterns.h"
#include "platform/home.h"
#include "support/files.h"
#include "support/support_folder.h"

namespace verrowin {
namespace {

namespace fs = std::filesystem;
using testing::BadInput;
using testing::BadInputRun;
using testing::exactly;
using testing::readFile;
using testing::writeFile;

const fs::path fixtureKit = testing::fixtures() / "kit";
const std::string couldNotUnpack = "Could not unpack that disc image. Is it a .iso, or a .zip with one inside?";
const std::string building = "Recompiling the game from your disc\u2026 (one to three minutes the first time)";

// The kit the model is given, beside the temporary support folder.
const fs::path& kit() {
  static const testing::TempFolder folder;
  return folder.path();
}

// The stand-in's files, its interpreter's folder linked in so that a row
// can take it away or put a broken one in its place.
void freshKit() {
  std::error_code ignored;
  for (const char* entry : {"kit.json", "verrowin_kit.py", "python"}) fs::remove_all(kit() / entry, ignored);
  fs::copy_file(fixtureKit / "kit.json", kit() / "kit.json");
  fs::copy_file(fixtureKit / "verrowin_kit.py", kit() / "verrowin_kit.py");
  fs::create_directory_symlink(fixtureKit / "python", kit() / "python");
}

fs::path buildLog() { return testing::temporaryLocations().support() / "engine-build.log"; }

std::string buildFailed() { return "The build failed. See " + abbreviatingWithTilde(buildLog().string()); }

void interpreterMissing(BadInputRun&) { fs::remove(kit() / "python"); }

void interpreterNotExecutable(BadInputRun&) {
  fs::remove(kit() / "python");
  writeFile(kit() / "python" / "bin" / "python3", readFile(fixtureKit / "python" / "bin" / "python3"));
  fs::permissions(kit() / "python" / "bin" / "python3", fs::perms::owner_read | fs::perms::owner_write);
}

// A build that fails before or in the kit: the log is there, emptied.
BadInput failedBuild(std::string name, std::function<void(BadInputRun&)> breakKit, std::size_t kitBuilds) {
  return {name,
          [breakKit](BadInputRun& run) {
            freshKit();
            testing::chooseValidDisc(run);
            breakKit(run);
          },
          [](BadInputRun& run) { run.model->buildEngine(); },
          [](const BadInputRun&) { return buildFailed(); },
          {"engine-build.log", "launcher.lock"},
          [kitBuilds](BadInputRun& run) {
            EXPECT_FALSE(run.model->building());
            EXPECT_EQ(run.model->engineMatches(), false);
            EXPECT_TRUE(fs::is_regular_file(buildLog()));
            EXPECT_EQ(testing::callsOf("kit.build").size(), kitBuilds);
          }};
}

// An unpack through the kit that fails: the disc stays the old one.
BadInput failedUnpack(std::string name, std::function<void(BadInputRun&)> breakKit,
                      std::function<fs::path(BadInputRun&)> image, std::vector<std::string> mayChange = {},
                      std::function<std::string(const BadInputRun&)> status = exactly(couldNotUnpack)) {
  auto chosen = std::make_shared<fs::path>();
  return {name,
          [breakKit, image, chosen](BadInputRun& run) {
            freshKit();
            testing::chooseValidDisc(run);
            testing::lastUnpackedDisc();
            *chosen = image(run);
            breakKit(run);
          },
          [chosen](BadInputRun& run) { run.model->useImage(*chosen); },
          status,
          mayChange,
          [](BadInputRun& run) {
            EXPECT_EQ(run.model->discPath(), (run.outside / "disc").string());
            EXPECT_FALSE(run.model->busy());
          }};
}

fs::path gameImage(BadInputRun& run) {
  return testing::imageOf(run.outside.path(), {{"TOLVANE.EXE", "MZ"}}, "iso9660");
}

// While the kit's build waits on its hold, the window's thread goes on:
// a setting saves, a second build is not started, and nothing can play.
void buildThatNeverEnds(BadInputRun& run) {
  testing::Hold hold("kit.build");
  run.model->buildEngine();
  hold.waitUntilHeld();
  run.loop.runPending();
  EXPECT_TRUE(run.model->building());
  EXPECT_EQ(run.model->status(), building);
  run.model->setFullscreen(true);
  EXPECT_EQ(run.model->status(), building);
  EXPECT_NE(readFile(testing::temporaryLocations().ini()).find("\nfullscreen=1\n"), std::string::npos);
  run.model->buildEngine();
  EXPECT_FALSE(run.model->canBuild());
  EXPECT_FALSE(run.model->canPlay());
  run.loop.runPending();
  EXPECT_EQ(testing::callsOf("kit.build").size(), 1u);
  hold.release();
}

const BadInput rows[] = {
    failedBuild("kit whose interpreter is missing", interpreterMissing, 0),
    failedBuild("kit whose interpreter is not executable", interpreterNotExecutable, 0),
    failedBuild(
        "kit whose build ends by a signal", [](BadInputRun&) { testing::answer("kit.build", "signal 9"); }, 1),
    failedUnpack("kit whose interpreter is missing, unpacking", interpreterMissing, gameImage, {},
                 [](const BadInputRun&) {
                   return "Could not unpack: the build kit's interpreter " + (kit() / "python/bin/python3").string() +
                          " is missing. Reinstall the kit folder " + kit().string() + ".";
                 }),
    failedUnpack(
        "kit whose extract ends by a signal", [](BadInputRun&) { testing::answer("kit.extract", "signal 9"); },
        gameImage),
    failedUnpack("image that is not an image, through the kit", [](BadInputRun&) {}, testing::noiseImage, {"disc"}),
    {"kit whose check ends by a signal",
     [](BadInputRun& run) {
       freshKit();
       testing::chooseValidDisc(run);
       testing::answer("kit.check", "signal 9");
     },
     [](BadInputRun& run) { EXPECT_EQ(run.model->engineMatches(), false); },
     exactly(""),
     {},
     [](BadInputRun&) { EXPECT_EQ(testing::callsOf("kit.check").size(), 1u); }},
    {"build that never ends",
     [](BadInputRun& run) {
       freshKit();
       testing::chooseValidDisc(run);
     },
     buildThatNeverEnds,
     exactly("Engine built for this disc."),
     {"verrowin.ini", "engine-build.log", "engine", "launcher.lock", "last-build-seconds"},
     [](BadInputRun& run) {
       EXPECT_FALSE(run.model->building());
       EXPECT_EQ(run.model->engineMatches(), true);
       EXPECT_TRUE(readFile(testing::temporaryLocations().ini()).starts_with(testing::engineLines(5)));
     }},
};

class BadKitInputs : public ::testing::TestWithParam<BadInput> {};

TEST_P(BadKitInputs, GiveTheirStatusAndLoseNothing) { testing::runBadInput(GetParam(), kit()); }

INSTANTIATE_TEST_SUITE_P(WithKit, BadKitInputs, ::testing::ValuesIn(rows), testing::rowName);

}  // namespace
}  // namespace verrowin
