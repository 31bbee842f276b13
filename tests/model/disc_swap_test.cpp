// SPDX-License-Identifier: GPL-3.0-or-later
// Unpacking without a kit never costs the disc already there: an image
// goes into a staging folder, which replaces the disc folder only when
// whole, and only a disc folder the launcher made is ever replaced.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <functional>

#include "files/paths.h"
#include "model_test.h"
#include "platform/folder_lock.h"
#include "reliability/tree_snapshot.h"
#include "support/disc_images.h"
#include "support/fed_image.h"
#include "support/files.h"
#include "support/lock_keeper.h"

namespace verrowin::testing {
namespace {

namespace fs = std::filesystem;

// Drives a LauncherModel through real and interrupted unpacks and compares the folders on disk,
// the status text and the model's flags afterwards. Work is queued by useImage and carried out
// while m_loop runs, so a test drains the loop before it checks the result; checks made before a
// drain are about what is decided at once. The fixture keeps one snapshot of the disc folder,
// taken after a good unpack, and later failures are measured against it. Tables of rows lay out a
// state on disk, and where a row needs a fresh world it calls resetWorld itself.
const char* const unreadable = "Could not read that disc image.";

fs::path staging() { return Paths::support() / ".disc-unpacking"; }
fs::path marker(const fs::path& folder) { return folder / ".unpacked-by-launcher"; }

// The expected path is spelled from "~/", so this only fits folders beneath World::root().
std::string inTheWay(const fs::path& folder) {
  return "Could not unpack: ~/" + folder.lexically_relative(World::root()).string() +
         " is in the way, and the launcher did not make it. Move it elsewhere.";
}

class DiscSwap : public ModelTest {
 protected:
  // The work sits in a static function because the table tests call it again for each row, to keep
  // one row's leftovers out of the next.
  void SetUp() override { resetWorld(); }
  // An engine that fits, so the status after an unpack stays the intake's.
  static void resetWorld() {
    World::reset();
    World::installEngine();
  }
  fs::path images() const { return World::root() / "images"; }
  // A model whose last unpack left the game's disc in the disc folder.
  LauncherModel& modelWithUnpackedDisc() {
    LauncherModel& model = makeModel();
    model.useImage(makeImage(Image::Game, images() / "first"));
    m_loop.drain();
    EXPECT_EQ(model.status(), "Disc unpacked.");
    // The baseline for expectOldDiscKept, taken only after the drain, when the disc is in place. A
    // test must come through here before it calls that check.
    m_before = snapshotOf(Paths::disc());
    return model;
  }
  // Checks that a failed or refused unpack left no trace: same tree, same disc chosen and valid,
  // nothing running, no staging folder.
  void expectOldDiscKept(const LauncherModel& model) {
    EXPECT_EQ(changesBetween(m_before, snapshotOf(Paths::disc())), "");
    EXPECT_EQ(model.discPath(), Paths::disc().string());
    EXPECT_TRUE(model.discIsValid());
    EXPECT_FALSE(model.busy());
    EXPECT_FALSE(model.canCancel());
    // symlink_status does not follow links, so even a dangling link left under the staging name
    // would count as existing.
    EXPECT_FALSE(fs::exists(fs::symlink_status(staging())));
  }
  TreeSnapshot m_before;
};

TEST_F(DiscSwap, ImageThatFailsKeepsTheDiscBefore) {
  const std::pair<Image, const char*> rows[] = {
      {Image::Damaged, unreadable},
      {Image::CutShort, unreadable},
      {Image::OtherDisc, "That image is not the game's disc: there is no TOLVANE.EXE on it."},
      {Image::Escaping, "That image is not the game's disc: there is no TOLVANE.EXE on it."},
  };
  // One model serves all the rows, so each failure must also leave it able to take the next image.
  LauncherModel& model = modelWithUnpackedDisc();
  for (auto [kind, status] : rows) {
    model.useImage(makeImage(kind, images() / "next"));
    m_loop.drain();
    EXPECT_EQ(model.status(), status);
    expectOldDiscKept(model);
  }
}

// The image is fed halfway, then the row acts while bsdtar is in the middle.
TEST_F(DiscSwap, UnpackStoppedHalfwayKeepsTheDiscBefore) {
  struct Row {
    const char* name;
    std::function<void(LauncherModel&, FedImage&)> stop;
    const char* status;
  };
  const Row rows[] = {
      {"cancelled", [](LauncherModel& model, FedImage&) { model.cancel(); }, "Cancelled."},
      {"cut short", [](LauncherModel&, FedImage& fed) { fed.cut(); }, unreadable},
  };
  // Only the disc on disk and its snapshot are needed from this call; each row makes its own model
  // with the fed tools.
  modelWithUnpackedDisc();
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    fs::create_directories(images() / row.name);
    FedImage fed(images() / row.name, makeImage(Image::Large, images() / "large"));
    LauncherModel& model = makeModel(fed.tools());
    model.useImage(fed.path());
    // Back once bsdtar has read all but a pipe's worth of it.
    fed.feedFirstHalf();
    // Proves that the stop comes while an unpack is under way. Without it, a row could pass
    // because nothing had been staged yet.
    EXPECT_TRUE(fs::exists(staging()));
    row.stop(model, fed);
    m_loop.drain();
    EXPECT_EQ(model.status(), row.status);
    expectOldDiscKept(model);
  }
}

TEST_F(DiscSwap, ProgressCountsTheBytesWrittenOfTheListedTotal) {
  FedImage fed(images(), makeImage(Image::Large, images()));
  LauncherModel& model = makeModel(fed.tools());
  model.useImage(fed.path());
  EXPECT_TRUE(model.canCancel());
  // No byte counts are given yet: the total comes from the image's listing, which needs the loop
  // to run.
  EXPECT_EQ(model.progress(), WorkProgress{});
  fed.feedFirstHalf();
  // The count is optional, so a missing one is read as 0 here. Once this holds, the count can be
  // dereferenced below.
  ASSERT_TRUE(m_loop.runUntil([&] { return model.progress().bytesDone.value_or(0) > 0; }));
  // The sizes of the files' contents alone: 8,388,608 bytes for the large file, 7 for "MZ game"
  // and 8 for "room one", 8,388,623 in all.
  const std::uint64_t total = (8u << 20) + std::string("MZ game").size() + std::string("room one").size();
  EXPECT_EQ(model.progress().bytesTotal, total);
  EXPECT_LT(*model.progress().bytesDone, total);
  fed.feedRest();
  // The full count has to be caught while the work is still running, because the end of the unpack
  // sets the progress back to empty.
  ASSERT_TRUE(m_loop.runUntil([&] { return model.progress().bytesDone == total; }));
  m_loop.drain();
  EXPECT_EQ(model.status(), "Disc unpacked.");
  EXPECT_EQ(model.progress(), WorkProgress{});
  EXPECT_FALSE(model.canCancel());
}

// Two things allow a replacement of what is there: the launcher's marker, or a folder that the
// settings name and that holds the game. Either half of the second alone is refused, and so is a
// plain file even when the settings name it.
TEST_F(DiscSwap, OnlyADiscFolderTheLauncherMadeIsReplaced) {
  struct Row {
    const char* name;
    std::function<void()> lay;  // what stands in the disc folder's place
    bool settingsNameIt;
    bool replaced;
  };
  const fs::path disc = Paths::disc();
  const Row rows[] = {
      {"nothing", [] {}, false, true},
      {"a marked folder", [&] { writeFile(marker(disc), ""); }, false, true},
      {"the named folder of an earlier launcher", [&] { writeFile(disc / "tolvane.exe", "MZ"); }, true, true},
      {"an unnamed folder with the game", [&] { writeFile(disc / "TOLVANE.EXE", "MZ"); }, false, false},
      {"a named folder without the game", [&] { writeFile(disc / "notes.txt", "mine"); }, true, false},
      {"a file", [&] { writeFile(disc, "mine"); }, true, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    resetWorld();
    row.lay();
    // When the settings must not name the disc folder, they name another valid disc instead of
    // none, so a refusal is seen to leave that choice alone as well.
    writeSettings("cd=" + (row.settingsNameIt ? disc : makeDisc("Other")).string() + "\n");
    std::string cd = settingsFile();
    // Taken after the row and the settings are laid but before the model exists, so changes made
    // at its start would show too.
    TreeSnapshot before = snapshotOf(Paths::support());
    LauncherModel& model = makeModel();
    model.useImage(makeImage(Image::Game, images()));
    m_loop.drain();
    if (row.replaced) {
      EXPECT_EQ(model.status(), "Disc unpacked.");
      EXPECT_TRUE(fs::exists(marker(disc)));
    } else {
      EXPECT_EQ(model.status(), inTheWay(disc));
      EXPECT_EQ(supportChangesSince(Paths::support(), before), "");
      EXPECT_EQ(settingsFile(), cd);
    }
  }
}

TEST_F(DiscSwap, WhatAKilledLauncherLeftIsClearedUnderTheLock) {
  struct Row {
    const char* name;
    std::function<void()> lay;
    bool lockedElsewhere;
    bool cleared;
    std::string status;  // of an unpack tried then
  };
  // Files go in first, since the folders then lose their write permission. The loop climbs from C
  // through B and A to the staging folder and stops before the support folder. An entry cannot be
  // removed from a folder without write permission, unless by root, so clearing has to give that
  // permission back.
  auto readOnlyStaging = [] {
    fs::path deep = staging() / "A" / "B" / "C";
    writeFile(deep / "PART.DAT", "part");
    writeFile(marker(staging()), "");
    for (fs::path folder = deep; folder != Paths::support(); folder = folder.parent_path())
      fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
  };
  const Row rows[] = {
      {"a marked, read-only staging folder", readOnlyStaging, false, true, "Disc unpacked."},
      {"one still being written", readOnlyStaging, true, false,
       "Another launcher is unpacking a disc into this folder."},
      {"an unmarked folder of that name", [] { writeFile(staging() / "mine.txt", "mine"); }, false, false,
       inTheWay(staging())},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    resetWorld();
    row.lay();
    std::optional<FolderLock> other;
    // Held from before the model is made until the end of the row, so both the clearing at start
    // and the unpack meet a taken lock.
    if (row.lockedElsewhere) other = std::move(FolderLock::take(Paths::support(), FolderWork::Unpacking).lock);
    LauncherModel& model = makeModel();
    // Checked before any unpack and without a drain: the clearing belongs to the making of the
    // model.
    EXPECT_EQ(fs::exists(staging()), !row.cleared);
    model.useImage(makeImage(Image::Game, images()));
    m_loop.drain();
    EXPECT_EQ(model.status(), row.status);
    other.reset();
  }
}

// Lays out the moment between the two steps of a swap: the old disc is already aside and nothing
// stands in its place. The model must put it back while it is being made, as the loop is not run
// here.
TEST_F(DiscSwap, OldDiscMovedAsideButNotReplacedGoesBackAtStart) {
  fs::path aside = Paths::support() / ".disc-replaced";
  writeFile(aside / "TOLVANE.EXE", "MZ old");
  writeFile(marker(aside), "");
  makeModel();
  EXPECT_EQ(readFile(Paths::disc() / "TOLVANE.EXE"), "MZ old");
  EXPECT_FALSE(fs::exists(aside));
}

fs::path oldDisc(int number) { return Paths::support() / (".disc-old-" + std::to_string(number)); }

// The unpack is done once the new disc is in place: the old one is only
// put aside, and goes in the background.
TEST_F(DiscSwap, TheReplacedDiscGoesInTheBackgroundAfterTheUnpack) {
  LauncherModel& model = modelWithUnpackedDisc();
  // Both unpacks use the same kind of image, so this extra file is what tells the old disc from
  // the new one.
  writeFile(Paths::disc() / "OLD.DAT", "old");
  model.useImage(makeImage(Image::Game, images() / "second"));
  std::optional<bool> asideAtTheEnd;
  // Observed only after useImage, because the first unpack left the same "Disc unpacked." status
  // behind. The optional keeps the first sighting alone, and stays empty, failing the check below,
  // if the status is never seen.
  model.observe([&] {
    if (!asideAtTheEnd && model.status() == "Disc unpacked.") asideAtTheEnd = fs::exists(oldDisc(1) / "OLD.DAT");
  });
  m_loop.drain();
  EXPECT_EQ(asideAtTheEnd, true);
  EXPECT_EQ(model.status(), "Disc unpacked.");
  EXPECT_FALSE(fs::exists(oldDisc(1)));
  EXPECT_FALSE(fs::exists(Paths::disc() / "OLD.DAT"));
}

TEST_F(DiscSwap, ReplacedDiscsNoOneRemovesGoAtStartAndAtTheNextUnpack) {
  struct Row {
    const char* name;
    std::function<void()> lay;  // at .disc-old-3
    bool removedElsewhere;      // its folder locked, as a removal under way holds it
    bool cleared;
  };
  auto markedReadOnly = [] {
    writeFile(oldDisc(3) / "A" / "PART.DAT", "part");
    writeFile(marker(oldDisc(3)), "");
    fs::permissions(oldDisc(3) / "A", fs::perms::owner_read | fs::perms::owner_exec);
  };
  const Row rows[] = {
      {"a marked, read-only one", markedReadOnly, false, true},
      {"one being removed", markedReadOnly, true, false},
      {"an unmarked folder of that name", [] { writeFile(oldDisc(3) / "mine.txt", "mine"); }, false, false},
  };
  for (bool atStart : {true, false}) {
    for (const Row& row : rows) {
      SCOPED_TRACE(std::string(row.name) + (atStart ? " at start" : " at an unpack"));
      resetWorld();
      // For the unpack case the model is made before the leftovers are laid, so its clearing at
      // start cannot be what removes them.
      LauncherModel* model = atStart ? nullptr : &makeModel();
      row.lay();
      // O_CLOEXEC keeps the descriptor, and the lock that goes with it, from passing to programs
      // the model starts.
      const int held = ::open(oldDisc(3).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
      if (row.removedElsewhere) {
        // A flock belongs to the open file description, so it also blocks a second open of the
        // folder within this same process.
        ASSERT_EQ(::flock(held, LOCK_EX), 0);
      }
      if (atStart) {
        makeModel();
      } else {
        model->useImage(makeImage(Image::Game, images()));
        m_loop.drain();
        // Expected in every row: a leftover that must stay does not stop an unpack.
        EXPECT_EQ(model->status(), "Disc unpacked.");
      }
      EXPECT_EQ(fs::exists(oldDisc(3)), !row.cleared);
      ::close(held);
    }
  }
}

TEST_F(DiscSwap, FolderLockedByAnotherLauncherIsRefusedUntouched) {
  const std::pair<FolderWork, const char*> rows[] = {
      {FolderWork::Unpacking, "Another launcher is unpacking a disc into this folder."},
      {FolderWork::Building, "Another launcher is building the engine for this folder."},
      {FolderWork::Playing, "The game is running from this folder; wait until it has ended."},
  };
  LauncherModel& model = modelWithUnpackedDisc();
  clearStandins();
  LauncherModel other(m_loop, recordingTools());
  for (auto [work, status] : rows) {
    // The lock is released at the end of each pass, when the attempt goes out of scope, so the
    // next kind of work can be taken.
    FolderLock::Attempt held = FolderLock::take(Paths::support(), work);
    ASSERT_TRUE(held.lock);
    other.useImage(makeImage(Image::Large, images()));
    EXPECT_EQ(other.status(), status);
    EXPECT_FALSE(other.busy());
    // The refusal is already known; the loop still runs so that a bsdtar started late would show
    // among the calls.
    m_loop.drain();
    EXPECT_TRUE(callsOf("tools.bsdtar").empty());
    expectOldDiscKept(model);
  }
}

// An older launcher's lock names the work alone: its unpack is waited for
// on the lock itself, and never taken over.
TEST_F(DiscSwap, AnUnpackOfALauncherWithoutARecordIsFollowedToItsEnd) {
  pid_t keeper = startLockKeeper(Paths::support(), FolderWork::Unpacking,
                                 [](int lock, pid_t) { writeLockText(lock, "unpacking\n"); });
  ASSERT_GT(keeper, 0);
  LauncherModel& model = makeModel(recordingTools());
  EXPECT_TRUE(model.busy());
  EXPECT_EQ(model.status(), "An unpack started by an earlier launcher is still running\u2026");
  // Asked for while the earlier unpack is still followed: the request must start nothing.
  model.useImage(makeImage(Image::Game, images()));
  EXPECT_TRUE(callsOf("tools.bsdtar").empty());

  ::kill(keeper, SIGKILL);
  // Once the keeper is gone its lock is free, which is what lets the drain come to an end.
  waitForChild(keeper);
  m_loop.drain();
  EXPECT_FALSE(model.busy());
  EXPECT_EQ(model.status(), "");
  EXPECT_TRUE(model.idle());
}

TEST_F(DiscSwap, NothingSetuidWorldWritableOrSpecialSurvives) {
  if (::geteuid() != 0) std::printf("not root: the image holds no device nodes\n");
  // Even a launcher that masks nothing.
  mode_t mask = ::umask(0);
  // The mask is 0 from here until the unpack ends, so the process's own mask cannot hide a
  // world-writable mode.
  LauncherModel& model = makeModel();
  model.useImage(makeImage(Image::Hostile, images()));
  m_loop.drain();
  ::umask(mask);
  EXPECT_EQ(model.status(), "Disc unpacked.");
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(Paths::disc())) {
    // Looks at the entry itself and not at a link's target, so a symbolic link fails the check for
    // a regular file or folder.
    fs::file_status status = entry.symlink_status();
    EXPECT_TRUE(fs::is_regular_file(status) || fs::is_directory(status)) << entry.path();
    EXPECT_EQ(status.permissions() & (fs::perms::set_uid | fs::perms::set_gid | fs::perms::others_write),
              fs::perms::none)
        << entry.path();
  }
  // The setuid file must be kept with its bit taken off, not dropped. This also shows that the
  // loop above had something to look at.
  EXPECT_TRUE(fs::exists(Paths::disc() / "setuid"));
}

}  // namespace
}  // namespace verrowin::testing
