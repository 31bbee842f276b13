// SPDX-License-Identifier: GPL-3.0-or-later
// The disc folder against a launcher killed mid-unpack, a parent that
// ignores SIGCHLD, a support folder the settings cannot name and trees
// that are hard to remove: real launchers, real bsdtar, real mounts.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <functional>

#include "bad_input_table.h"
#include "files/paths.h"
#include "helper_process.h"
#include "model/launcher_model.h"
#include "platform/tree_removal.h"
#include "small_mount.h"
#include "support/drainable_loop.h"
#include "support/fed_image.h"
#include "support/files.h"
#include "support/process_end.h"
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

// Where an unpack gathers its files before they take the place of the disc folder. It lies in the
// support folder, so one left behind would show up in changes().
fs::path staging() { return here().support() / ".disc-unpacking"; }

// The last unpack's disc, named in the settings: what must survive.
class DiscSafety : public ::testing::Test {
 protected:
  // The environment is set before any launcher starts, since child processes inherit it. The
  // snapshot comes last, so that the files written here count as the state to be kept.
  void SetUp() override {
    ::setenv("VERROWIN_KIT", "", 1);
    ::setenv("VERROWIN_ENGINE", (testing::fixtures() / "engine" / "verrowin").c_str(), 1);
    testing::clearSupportFolder();
    testing::standIns();
    writeFile(here().disc() / "TOLVANE.EXE", "MZ old");
    writeFile(here().disc() / ".unpacked-by-launcher", "");
    writeFile(here().ini(), "cd=" + here().disc().string() + "\n");
    m_before = testing::snapshotOf(here().support());
  }
  // Empty when the support folder is as SetUp left it.
  std::string changes() const { return testing::supportChangesSince(here().support(), m_before); }
  // Made in the scratch folder, so the image itself does not count as a change. "MZ new" against
  // the old disc's "MZ old" tells which disc is in place, and the random bytes set how long the
  // unpack has to read.
  fs::path gameImage(std::size_t bytes = 16) const {
    return testing::imageOf(m_scratch.path(), {{"TOLVANE.EXE", "MZ new"}, {"MOVIES.DAT", testing::randomBytes(bytes)}},
                            "pax");
  }
  testing::TempFolder m_scratch;
  testing::TreeSnapshot m_before;
};

TEST_F(DiscSafety, LauncherKilledMidUnpackTakesItsUnpackAlongAndLeavesTheOldDisc) {
  // With 8 MiB the image is far larger than a pipe's buffer, so bsdtar cannot have taken it all in
  // before the rest is fed.
  testing::FedImage fed(m_scratch.path(), gameImage(8 << 20));
  testing::HelperProcess launcher(VERROWIN_UNPACKING_LAUNCHER,
                                  {"--bsdtar", fed.bsdtar().string(), fed.path().string()});
  // Back once bsdtar has read all but a pipe's worth of it.
  fed.feedFirstHalf();
  launcher.signalGroup(SIGKILL);
  EXPECT_TRUE(launcher.wait().bySignal);
  // Its bsdtar, in a group of its own that the kill missed, ends with it.
  ASSERT_TRUE(testing::endsWithin(fed.unpacker(), std::chrono::seconds(5)));
  // The lock can outlive the launcher for a moment. A model made before it is free would take the
  // folder for one that another launcher is still using.
  FolderLock::waitUntilFree(here().support());

  DrainableLoop loop;
  // Starting a launcher is what clears up: the model finds the abandoned staging folder and
  // removes it, and the drain lets that finish.
  LauncherModel model(loop, {}, here());
  loop.drain();
  EXPECT_FALSE(fs::exists(staging()));
  // Nothing else may differ either, neither the old disc nor the settings.
  EXPECT_EQ(changes(), "");
  EXPECT_EQ(model.discPath(), here().disc().string());
  EXPECT_TRUE(model.discIsValid());
}

// Seen: a launcher started beside another one's unpack showed the old disc
// with Play enabled, and its refusal stayed after the unpack had ended.
TEST_F(DiscSafety, AnotherLaunchersUnpackIsFollowedToItsEnd) {
  testing::FedImage fed(m_scratch.path(), gameImage(8 << 20));
  testing::HelperProcess launcher(VERROWIN_UNPACKING_LAUNCHER,
                                  {"--bsdtar", fed.bsdtar().string(), fed.path().string()});
  // The unpack is now held halfway, so the model below is certain to start in the middle of it.
  fed.feedFirstHalf();

  DrainableLoop loop;
  LauncherModel model(loop, {}, here());
  EXPECT_TRUE(model.busy());
  // Busy, yet with nothing to cancel: the unpack belongs to the other process.
  EXPECT_FALSE(model.canCancel());
  EXPECT_FALSE(model.canPlay());
  EXPECT_EQ(model.status(), "Another launcher is unpacking a disc into this folder.");
  // Asking for an unpack of its own must neither start one nor replace the message.
  model.useImage(gameImage());
  EXPECT_EQ(model.status(), "Another launcher is unpacking a disc into this folder.");

  fed.feedRest();
  // readLine waits for the other launcher's own report, so the new disc is in place before the
  // model is looked at again.
  EXPECT_EQ(launcher.readLine(), "Disc unpacked.");
  EXPECT_EQ(launcher.readLine(), "engine fits");
  EXPECT_FALSE(launcher.wait().bySignal);
  // Lets the model notice that the other launcher is done. Its message must then go away without
  // any action by the user.
  loop.drain();
  EXPECT_FALSE(model.busy());
  EXPECT_EQ(model.status(), "");
  EXPECT_EQ(readFile(here().disc() / "TOLVANE.EXE"), "MZ new");
}

// An ignored SIGCHLD is kept across exec, and the kernel then discards the exit status of
// children, so waiting for them fails with ECHILD. A launcher that left it so could not learn how
// bsdtar or the engine's check ended.
TEST_F(DiscSafety, ParentIgnoringSigchldDoesNotBlindTheLauncher) {
  testing::HelperProcess launcher(VERROWIN_UNPACKING_LAUNCHER, {"--ignore-sigchld", gameImage().string()});
  EXPECT_EQ(launcher.readLine(), "Disc unpacked.");
  EXPECT_EQ(launcher.readLine(), "engine fits");
  EXPECT_EQ(readFile(here().disc() / "TOLVANE.EXE"), "MZ new");
}

// The "#" in the folder's name would spoil the cd line that names the unpacked disc. The refusal
// has to come before any work: not even the support folder may have been made.
TEST_F(DiscSafety, SupportFolderTheSettingsCannotNameIsRefusedBeforeUnpacking) {
  fs::path support = m_scratch / "Saves #1";
  testing::HelperProcess launcher(VERROWIN_UNPACKING_LAUNCHER, {"--save-dir", support.string(), gameImage().string()});
  EXPECT_EQ(launcher.readLine(),
            "The settings file cannot keep that folder's path: it holds \"#\", a line break, a space at its end or "
            "bytes that are not UTF-8.");
  EXPECT_FALSE(fs::exists(support));
}

TEST_F(DiscSafety, OldDiscWithAMountInsideIsNotEmptiedAndItsRemovalIsReported) {
  fs::path mountPoint = here().disc() / "mounted";
  testing::SmallMount mount(mountPoint, 1 << 20);
  // Mounting needs rights that the test may not have.
  if (!mount.unavailable().empty()) GTEST_SKIP() << mount.unavailable();
  // Written after mounting, so the file lies in the mounted file system and not in the folder
  // beneath it.
  writeFile(mountPoint / "theirs.txt", "theirs");
  DrainableLoop loop;
  LauncherModel model(loop, {}, here());
  model.useImage(gameImage());
  loop.drain();
  // The old disc is renamed out of the way, and a mount inside moves along with its folder. The
  // unmount at the end therefore has to use this new path.
  fs::path moved = here().support() / ".disc-old-1" / "mounted";
  // A mount point cannot be removed while it is in use, hence EBUSY. The new disc counts as
  // unpacked all the same.
  EXPECT_EQ(model.status(), "Disc unpacked, but the old disc could not be removed: " + moved.string() + " (" +
                                std::generic_category().message(EBUSY) + ")");
  // The removal must stop at the border of the other file system instead of emptying it.
  EXPECT_EQ(readFile(moved / "theirs.txt"), "theirs");
  EXPECT_EQ(readFile(here().disc() / "TOLVANE.EXE"), "MZ new");
  ::umount2(moved.c_str(), MNT_DETACH);
}

// A chain of folders deeper than any path the system takes, made one
// level at a time.
void makeDeepChain(const fs::path& root, int depth) {
  fs::create_directories(root);
  int fd = ::open(root.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  // Each level is made relative to its parent's descriptor, because a full path would in the end
  // fail with ENAMETOOLONG. At most two descriptors are open at a time.
  for (int level = 0; level < depth && fd >= 0; ++level) {
    // A new level has to be writable until the next one has been made inside it; after that it
    // loses the permission. The deepest one keeps it.
    ASSERT_EQ(::mkdirat(fd, "level", 0500 | S_IWUSR), 0);
    int next = ::openat(fd, "level", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ::fchmod(fd, 0500);  // read-only on the way back
    ::close(fd);
    fd = next;
  }
  if (fd >= 0) ::close(fd);
}

TEST(TreeRemoval, RemovesWhatAnImageCanMakeAndNothingElse) {
  testing::TempFolder scratch;
  fs::path outside = scratch / "outside";
  writeFile(outside / "keep.txt", "keep");
  struct Row {
    const char* name;
    std::function<fs::path()> make;  // the tree to remove
  };
  const Row rows[] = {
      {"read-only folders deeper than PATH_MAX",
       [&] {
         // Each "/level" adds 6 characters. With a PATH_MAX of 4096 that is 682 + 10 = 692 levels,
         // or 4152 characters below the root.
         makeDeepChain(scratch / "deep", PATH_MAX / 6 + 10);
         return scratch / "deep";
       }},
      {"links to elsewhere inside",
       [&] {
         fs::create_directories(scratch / "links");
         fs::create_directory_symlink(outside, scratch / "links" / "to folder");
         fs::create_symlink(outside / "keep.txt", scratch / "links" / "to file");
         return scratch / "links";
       }},
      {"a link in the tree's place",
       [&] {
         // Here the tree is itself a link: the link must go and the folder it points to must stay.
         fs::create_directory_symlink(outside, scratch / "link");
         return scratch / "link";
       }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    fs::path tree = row.make();
    std::optional<TreeFailure> failure = removeTree(tree);
    // The message is evaluated only when the expectation fails, so the empty optional is not
    // dereferenced on success.
    EXPECT_FALSE(failure) << failure->where << ": " << failure->error.message();
    // symlink_status looks at the link itself. Following it would report a link left behind as
    // gone if its target had been deleted.
    EXPECT_FALSE(fs::exists(fs::symlink_status(tree)));
    EXPECT_EQ(readFile(outside / "keep.txt"), "keep");
  }
}

}  // namespace
}  // namespace verrowin
