// SPDX-License-Identifier: GPL-3.0-or-later
// A logout or Ctrl+C in the middle of an unpack or a build: the launcher
// cancels the work, waits for it, and ends by the signal; nothing it
// started goes on, and the next start finds what was there before.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>

#include "files/paths.h"
#include "model/launcher_model.h"
#include "platform/folder_lock.h"
#include "reliability/bad_input_table.h"
#include "reliability/helper_process.h"
#include "reliability/tree_snapshot.h"
#include "support/drainable_loop.h"
#include "support/fed_image.h"
#include "support/files.h"
#include "support/process_end.h"
#include "support/standin.h"
#include "support/support_folder.h"
#include "support/temp_folder.h"

namespace verrowin {
namespace {

namespace fs = std::filesystem;

// The test's support folder, and no kit.
const Locations& here() { return testing::temporaryLocations(); }
using testing::writeFile;

// Where the signalled launcher looks for a source tree.
fs::path resources() {
  return fs::path(VERROWIN_SIGNALLED_LAUNCHER).parent_path().parent_path() / "share" / "verrowin-launcher";
}

struct Ending {
  const char* name;
  int signal;
};

class SignalledLauncher : public ::testing::TestWithParam<Ending> {
 protected:
  void SetUp() override {
    testing::temporaryLocations();
    ::setenv("VERROWIN_STANDIN_DIR", m_standins.path().c_str(), 1);
    ::setenv("VERROWIN_ENGINE", (testing::fixtures() / "engine" / "verrowin").c_str(), 1);
    ::setenv("VERROWIN_KIT", "", 1);
    testing::clearSupportFolder();
    writeFile(here().disc() / "TOLVANE.EXE", "MZ old");
    writeFile(here().disc() / ".unpacked-by-launcher", "");
    writeFile(here().ini(), "cd=" + here().disc().string() + "\n");
    testing::removeTree(resources());
  }

  // Signals the launcher, which must end by that signal once the child
  // doing its work has ended.
  void endMidWork(testing::HelperProcess& launcher, pid_t child) {
    launcher.signal(GetParam().signal);
    testing::HelperProcess::Ending end = launcher.wait();
    EXPECT_TRUE(end.bySignal);
    EXPECT_EQ(end.code, GetParam().signal);
    EXPECT_TRUE(testing::endsWithin(child, std::chrono::seconds(5)));
    EXPECT_EQ(FolderLock::holder(here().support()), std::nullopt);
  }

  testing::TempFolder m_scratch;
  testing::TempFolder m_standins;
};

TEST_P(SignalledLauncher, MidUnpackLeavesTheOldDiscAndNoLeftover) {
  const testing::TreeSnapshot before = testing::snapshotOf(here().support());
  fs::path image = testing::imageOf(m_scratch.path(),
                                    {{"TOLVANE.EXE", "MZ new"}, {"MOVIES.DAT", testing::randomBytes(8 << 20)}}, "pax");
  testing::FedImage fed(m_scratch.path(), image);
  testing::HelperProcess launcher(VERROWIN_SIGNALLED_LAUNCHER, {"unpack", fed.bsdtar().string(), fed.path().string()});
  // Back once bsdtar has read all but a pipe's worth of it.
  fed.feedFirstHalf();
  endMidWork(launcher, fed.unpacker());
  // It cleared its staging folder itself.
  EXPECT_FALSE(fs::exists(here().support() / ".disc-unpacking"));

  DrainableLoop loop;
  LauncherModel model(loop, {}, here());
  loop.drain();
  EXPECT_EQ(testing::supportChangesSince(here().support(), before), "");
  EXPECT_TRUE(model.discIsValid());
}

// make passes SIGTERM to its recipe's shell alone, not to what that runs:
// the launcher's cancel ends the whole group.
TEST_P(SignalledLauncher, MidBuildEndsAllThatBuildsAndLeavesTheOldEngine) {
  const fs::path tree = m_scratch / "source";
  fs::create_directories(tree);
  fs::create_symlink(testing::fixtures() / "source" / "Makefile", tree / "Makefile");
  struct Builder {
    const char* standin;
    std::string kit;
    std::string sourceRoot;
  };
  const Builder builders[] = {{"kit.build", (testing::fixtures() / "kit").string(), ""},
                              {"make.build", "", tree.string()}};
  for (const Builder& builder : builders) {
    SCOPED_TRACE(builder.standin);
    testing::clearStandins();
    ::setenv("VERROWIN_KIT", builder.kit.c_str(), 1);
    testing::removeTree(resources());
    if (!builder.sourceRoot.empty()) writeFile(resources() / "source-root", builder.sourceRoot + "\n");
    writeFile(here().engineDir() / "verrowin", "the old engine");
    const testing::TreeSnapshot before = testing::snapshotOf(here().support());
    testing::Hold hold(builder.standin);
    testing::HelperProcess launcher(VERROWIN_SIGNALLED_LAUNCHER, {"build"});
    hold.waitUntilHeld();
    std::vector<testing::Call> builds = testing::callsOf(builder.standin);
    ASSERT_EQ(builds.size(), 1u);
    endMidWork(launcher, builds[0].pid);
    EXPECT_EQ(testing::supportChangesSince(here().support(), before, {"engine-build.log"}), "");
  }
}

INSTANTIATE_TEST_SUITE_P(Signals, SignalledLauncher,
                         ::testing::Values(Ending{"Term", SIGTERM}, Ending{"Interrupt", SIGINT},
                                           Ending{"HangUp", SIGHUP}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace verrowin
