// SPDX-License-Identifier: GPL-3.0-or-later
// Bad inputs without a build kit, through the model and the real engine
// stand-in and bsdtar: each gives its status, and nothing is lost.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <fstream>
#include <memory>

#include "bad_input_table.h"
#include "files/paths.h"
#include "launcher_patterns.h"
#include "support/files.h"
#include "support/support_folder.h"

namespace verrowin {
namespace {

namespace fs = std::filesystem;

// The test's support folder, and no kit.
const Locations& here() { return testing::temporaryLocations(); }
using testing::BadInput;
using testing::BadInputRun;
using testing::discIn;
using testing::exactly;
using testing::imageOf;
using testing::readFile;
using testing::writeFile;

// Compared in full, so a changed word fails the refusedDisc rows. It is also defined before the
// table on purpose: the rows copy it while the table is built, and globals of one source file are
// initialised in the order they stand.
const std::string refusedPath =
    "The settings file cannot keep that folder's path: it holds \"#\", a line break, a space at its end or bytes "
    "that are not UTF-8.";

// These lines stand for what the engine wrote itself. Later checks look for them at the head of
// the file, to show that a save by the launcher kept them.
void engineOwnSettings(BadInputRun&) { writeFile(here().ini(), testing::engineLines(5)); }

// A file of that many bytes that takes no room: only its start is written.
void sparseFile(const fs::path& path, const std::string& start, std::uintmax_t size) {
  // The write comes first because resize_file needs an existing file. The grown part reads as zero
  // bytes.
  writeFile(path, start);
  fs::resize_file(path, size);
}

// One "slot name" string for each save, such as "3 Huge". The sort is by text, which agrees with
// the slot order only while slots have one digit: "10 x" would come before "2 y".
std::vector<std::string> savedNames(const LauncherModel& model) {
  std::vector<std::string> names;
  for (const SavedGame& save : model.saves()) names.push_back(std::to_string(save.slot) + " " + save.name);
  std::sort(names.begin(), names.end());
  return names;
}

// A disc folder the user picks, with that name; the whole path is one
// argument to the engine and one value in the settings file.
BadInput acceptedDisc(std::string name, std::string folderName) {
  // The outside folder exists only once a run begins, long after the table is built, so the path
  // is filled in by the first step. The steps are separate lambdas that may be copied; the shared
  // pointer lets them all see the same path.
  auto path = std::make_shared<fs::path>();
  return {name,
          [path, folderName](BadInputRun& run) {
            engineOwnSettings(run);
            *path = discIn(run.outside / folderName);
          },
          [path](BadInputRun& run) {
            run.model->useFolder(*path);
            // The engine's check has to be finished before its answer is compared and before
            // play() is asked for.
            run.loop.drain();
            EXPECT_EQ(run.model->status(), "Disc folder set.");
            EXPECT_EQ(run.model->engineMatches(), true);
            run.model->play();
          },
          exactly(""),
          {"verrowin.ini", "game.log", "launcher.lock"},
          [path](BadInputRun& run) {
            std::string ini = readFile(here().ini());
            EXPECT_TRUE(ini.starts_with(testing::engineLines(5)));
            // The line breaks on both sides make this match one whole line, so the path must stand
            // there unquoted and unescaped, with nothing after it.
            EXPECT_NE(ini.find("\ncd=" + path->string() + "\n"), std::string::npos);
            std::vector<testing::Call> checks = testing::callsOf("engine.check");
            std::vector<testing::Call> plays = testing::callsOf("engine.play");
            // These stop the check here if a call is absent or doubled; the indexing below relies
            // on them.
            ASSERT_EQ(checks.size(), 1u);
            ASSERT_EQ(plays.size(), 1u);
            // The path has to arrive as one argument, byte for byte. For the folder "$HOME $(id)
            // `id` $$" that shows no shell has expanded or split it on the way.
            EXPECT_EQ(checks[0].arguments, (std::vector<std::string>{"--check", path->string()}));
            EXPECT_EQ(plays[0].arguments, std::vector<std::string>{path->string()});
            EXPECT_EQ(plays[0].workingDirectory, path->string());
            EXPECT_FALSE(run.model->playing());
          }};
}

// A disc folder whose path the settings file cannot hold: refused, the
// file untouched, no engine asked.
BadInput refusedDisc(std::string name, std::string folderName) {
  // A folder named "Disc\nfullscreen=1" shows why refusing matters: written as it is, it would end
  // the cd line early and add a second line that sets fullscreen.
  auto path = std::make_shared<fs::path>();
  return {name,
          [path, folderName](BadInputRun& run) {
            engineOwnSettings(run);
            *path = discIn(run.outside / folderName);
          },
          [path](BadInputRun& run) { run.model->useFolder(*path); },
          exactly(refusedPath),
          {},
          [](BadInputRun& run) {
            // The folder does hold a disc, so its path is the only ground for refusing it. The
            // model must go on without a disc instead of keeping one it cannot save.
            EXPECT_EQ(run.model->discPath(), "");
            EXPECT_TRUE(testing::callsOf("engine.check").empty());
          }};
}

// A path below the outside folder that makes the whole path that long,
// in components a file system takes.
std::string pathBelowOutsideOfLength(std::size_t total) {
  // The pattern has the length of a real temporary folder's name, and the 1 is the slash after it.
  // With /tmp the prefix is 25 characters, so a total of 4000 leaves 3974: 19 components of 199
  // letters and a slash make 3800, and the last has 174. The total must be greater than the prefix
  // and its slash, or the unsigned subtraction wraps round.
  std::size_t wanted = total - (fs::temp_directory_path() / "verrowin-test-XXXXXX").string().size() - 1;
  std::string relative;
  while (wanted - relative.size() > 200) relative += std::string(199, 'd') + "/";
  // Between 1 and 200 characters remain here, so the last component is not empty and stays below
  // the usual limit of 255 bytes for a name.
  return relative + std::string(wanted - relative.size(), 'e');
}

// A game on a valid disc that the engine stand-in plays as the row says.
BadInput playing(std::string name, std::function<void(BadInputRun&)> engineOrders, std::string status) {
  // Prepares a disc and one save, lets the row set up the engine's behaviour, then plays. The
  // status differs by row, but the save must be there afterwards in both outcomes, a clean end and
  // a death by signal.
  return {name,
          [engineOrders](BadInputRun& run) {
            testing::chooseValidDisc(run);
            testing::writeSaveSlot(here().saves(), 0, "Before");
            // The row's orders come last, once the disc has been chosen.
            engineOrders(run);
          },
          [](BadInputRun& run) {
            EXPECT_EQ(run.model->engineMatches(), true);
            run.model->play();
          },
          exactly(status),
          {"game.log", "launcher.lock"},
          [](BadInputRun& run) {
            EXPECT_FALSE(run.model->playing());
            EXPECT_EQ(savedNames(*run.model), std::vector<std::string>{"0 Before"});
          }};
}

void floodBothStreams(BadInputRun&) {
  for (const char* stream : {"engine.play.stdout", "engine.play.stderr", "engine.check.stdout"}) {
    fs::path flood = testing::standIns() / stream;
    writeFile(flood, "flood ");
    fs::resize_file(flood, 256u << 20);
  }
}

// For images that must be refused. The disc in use lies in the outside folder under its own name,
// "old disc", so the last check can tell it from the support folder's "disc", which the row allows
// to change.
BadInput unpacking(
    std::string name, std::function<fs::path(BadInputRun&)> makeImage, std::string status,
    std::function<void(BadInputRun&)> check = [](BadInputRun&) {}) {
  auto image = std::make_shared<fs::path>();
  return {name,
          [image, makeImage](BadInputRun& run) {
            testing::chooseValidDisc(run, "old disc");
            testing::lastUnpackedDisc();
            *image = makeImage(run);
          },
          [image](BadInputRun& run) { run.model->useImage(*image); },
          exactly(status),
          {"disc"},
          [check](BadInputRun& run) {
            // A failed unpack must leave the model on the disc it had, and ready for another try.
            EXPECT_EQ(run.model->discPath(), (run.outside / "old disc").string());
            EXPECT_FALSE(run.model->busy());
            check(run);
          }};
}

// Each row gives a name, a step that prepares, a step that acts, the status expected, the names in
// the support folder that may change and, if need be, a last check. The table is built before any
// test runs, so whatever depends on the temporary folders belongs inside the lambdas.
const BadInput rows[] = {
    {"read-only support folder",
     [](BadInputRun& run) {
       // Permissions do not stop root: root gets a read-only file system.
       if (::geteuid() == 0) {
         run.mount.emplace(here().support(), 1 << 20);
         run.skipped = run.mount->unavailable();
       }
       // Written after the mount, which would otherwise hide the file, and before the folder is
       // made read-only, when it could no longer be written.
       writeFile(here().ini(), testing::engineLines(5));
       if (!run.mount) {
         // Without the write permission no new file can be made in the folder, although the
         // settings file itself could still be opened for writing.
         fs::permissions(here().support(), fs::perms::owner_read | fs::perms::owner_exec);
       } else if (run.skipped.empty() && !run.mount->makeReadOnly()) {
         run.skipped = "cannot make the tmpfs read-only";
       }
     },
     [](BadInputRun& run) { run.model->setFullscreen(true); },
     [](const BadInputRun&) {
       // The same test of the user as in the preparation picks the error: a read-only file system
       // gives EROFS, missing permissions give EACCES.
       return "Could not save settings: " + std::generic_category().message(::geteuid() == 0 ? EROFS : EACCES);
     },
     {},
     [](BadInputRun& run) { EXPECT_TRUE(run.model->fullscreen()); }},
    {"settings file that is a folder",
     [](BadInputRun&) { writeFile(here().ini() / "kept.txt", "the user's"); },
     [](BadInputRun& run) {
       // A settings path that cannot be read as a file gives the defaults. The save then fails
       // with EISDIR, the error for renaming a file onto a folder, and kept.txt must still be
       // there.
       EXPECT_EQ(run.model->discPath(), "");
       EXPECT_TRUE(run.model->rememberName());
       run.model->setSkipIntro(true);
     },
     exactly("Could not save settings: " + std::generic_category().message(EISDIR)),
     {}},
    {"settings file that is huge",
     [](BadInputRun&) { sparseFile(here().ini(), testing::engineLines(5), std::uintmax_t{64} << 30); },
     [](BadInputRun& run) {
       // This is the default: a file of 64 GiB must not be read into memory, so it counts as
       // damaged and the save starts a new one.
       EXPECT_TRUE(run.model->rememberName());
       run.model->setSmooth(false);
     },
     exactly(""),
     {"verrowin.ini"},
     [](BadInputRun&) {
       // The damaged file is kept whole beside the new one.
       fs::path backup = here().support() / "verrowin.ini.bak";
       EXPECT_EQ(fs::file_size(backup), std::uintmax_t{64} << 30);
       // Only the start is read back, for the same reason of size. The string is filled with zero
       // bytes first, so a short read cannot pass for a match.
       std::string start(testing::engineLines(5).size(), '\0');
       std::ifstream(backup, std::ios::binary).read(start.data(), static_cast<std::streamsize>(start.size()));
       EXPECT_EQ(start, testing::engineLines(5));
       EXPECT_NE(readFile(here().ini()).find("\nsmooth=0\n"), std::string::npos);
     }},
    {"saves folder that is a file",
     [](BadInputRun&) { writeFile(here().saves(), "not a folder"); },
     [](BadInputRun& run) {
       EXPECT_TRUE(run.model->saves().empty());
       run.model->reload();
     },
     exactly(""),
     {},
     [](BadInputRun& run) { EXPECT_TRUE(run.model->saves().empty()); }},
    {"save slots that are FIFOs, links to devices or huge files",
     [](BadInputRun& run) {
       fs::create_directories(here().saves());
       // Opening a FIFO to read waits until someone opens it to write, and nobody does here. A
       // listing that simply opened each slot would hang.
       ASSERT_EQ(::mkfifo((here().saves() / "0.sav").c_str(), 0644), 0);
       // The two devices have no end, so reading either of them as a whole file would not finish.
       fs::create_symlink("/dev/zero", here().saves() / "1.sav");
       fs::create_symlink("/dev/urandom", here().saves() / "2.sav");
       // Slots 3 and 4 begin with a proper save, so reading just the start is enough to list them.
       sparseFile(here().saves() / "3.sav", testing::saveSlotBytes("Huge"), std::uintmax_t{64} << 30);
       sparseFile(run.outside / "huge elsewhere.sav", testing::saveSlotBytes("Linked"), std::uintmax_t{64} << 30);
       fs::create_symlink(run.outside / "huge elsewhere.sav", here().saves() / "4.sav");
       testing::writeSaveSlot(here().saves(), 5, "Ann");
     },
     [](BadInputRun& run) { run.model->reload(); },
     exactly(""),
     {},
     [](BadInputRun& run) {
       // Links are followed and regular files are listed, whatever their size. Slots 0 to 2 are
       // passed over without an error, and slot 5 shows that they do not end the listing.
       EXPECT_EQ(savedNames(*run.model), (std::vector<std::string>{"3 Huge", "4 Linked", "5 Ann"}));
     }},
    acceptedDisc("disc path with spaces", "My Disc"),
    acceptedDisc("disc path with \"$\"", "$HOME $(id) `id` $$"),
    acceptedDisc("disc path of 4,000 characters", pathBelowOutsideOfLength(4000)),
    refusedDisc("disc path with \"#\"", "Disc #1"),
    refusedDisc("disc path with a line break", "Disc\nfullscreen=1"),
    refusedDisc("disc path with non-UTF-8 bytes", "Disque \xE9t\xE9"),
    playing(
        "engine that ends by a signal", [](BadInputRun&) { testing::answer("engine.play", "signal 9"); },
        "The game stopped unexpectedly (signal 9, Killed)."),
    {"engine whose check ends by a signal",
     [](BadInputRun& run) {
       writeFile(here().ini(), "cd=" + discIn(run.outside / "disc").string() + "\n");
       testing::answer("engine.check", "signal 9");
     },
     [](BadInputRun& run) {
       // A check that dies counts as a no, so Play stays disabled, but it puts nothing in the
       // status line.
       EXPECT_EQ(run.model->engineMatches(), false);
       EXPECT_FALSE(run.model->canPlay());
     },
     exactly(""),
     {}},
    playing("engine that floods its output", floodBothStreams, ""),
    unpacking("image that is not an image", testing::noiseImage, "Could not read that disc image."),
    unpacking(
        "image with entries that climb out with \"..\"",
        [](BadInputRun& run) {
          // The last two arguments are bsdtar substitutions that rename entries as they are
          // packed: up1 becomes ../escaped-1. Commas separate their parts because the new names
          // contain slashes. The image also has the game's own file, so it is not refused for
          // lacking that.
          return imageOf(run.outside.path(), {{"TOLVANE.EXE", "MZ"}, {"up1", "escaped"}, {"up2", "escaped"}}, "zip",
                         {",^up1$,../escaped-1,", ",^up2$,../../escaped-2,"});
        },
        "Could not read that disc image.",
        [](BadInputRun&) {
          // Unpacked in a folder directly inside the support folder, one ".." would lead to the
          // support folder and two to its parent. Those are the places looked at.
          EXPECT_FALSE(fs::exists(here().support() / "escaped-1"));
          EXPECT_FALSE(fs::exists(here().support().parent_path() / "escaped-2"));
        }),
};

class BadInputs : public ::testing::TestWithParam<BadInput> {};

// No kit is passed, so images go to bsdtar and nothing can be built.
TEST_P(BadInputs, GiveTheirStatusAndLoseNothing) { testing::runBadInput(GetParam()); }

INSTANTIATE_TEST_SUITE_P(WithoutKit, BadInputs, ::testing::ValuesIn(rows), testing::rowName);

}  // namespace
}  // namespace verrowin
