// SPDX-License-Identifier: GPL-3.0-or-later
// The demo kit cleans up as a kit must: a cancelled extract leaves no work
// folder behind, and an extract removes the work folders of killed runs,
// and only those.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "files/paths.h"
#include "model/launcher_model.h"
#include "reliability/bad_input_table.h"
#include "support/drainable_loop.h"
#include "support/fed_image.h"
#include "support/files.h"
#include "support/temp_folder.h"

namespace verrowin {
namespace {

namespace fs = std::filesystem;
using testing::readFile;
using testing::writeFile;

class DemoKitCleanUp : public ::testing::Test {
 protected:
  void SetUp() override {
    writeFile(m_locations.disc() / "TOLVANE.EXE", "MZ old");
    writeFile(m_locations.ini(), "cd=" + m_locations.disc().string() + "\n");
  }

  fs::path gameImage() const {
    return testing::imageOf(m_scratch.path(),
                            {{"TOLVANE.EXE", "MZ new"}, {"MOVIES.DAT", testing::randomBytes(8 << 20)}}, "pax");
  }

  // The kit's work folders in the support folder.
  std::vector<std::string> workFolders() const {
    std::vector<std::string> found;
    for (const fs::directory_entry& entry : fs::directory_iterator(m_locations.support()))
      if (entry.path().filename().string().starts_with(".extract-")) found.push_back(entry.path().filename());
    return found;
  }

  testing::TempFolder m_scratch;
  testing::TempFolder m_root;
  const Locations m_locations{m_root / "support", fs::path(VERROWIN_DEMO_KIT)};
  DrainableLoop m_loop;
};

TEST_F(DemoKitCleanUp, CancelMidExtractLeavesNoWorkFolder) {
  testing::FedImage fed(m_scratch.path(), gameImage());
  LauncherModel model(m_loop, {}, m_locations);
  m_loop.drain();
  model.useImage(fed.path());
  // Back once the kit's bsdtar has read all but a pipe's worth of it.
  fed.feedFirstHalf();
  model.cancel();
  m_loop.drain();
  EXPECT_EQ(model.status(), "Cancelled.");
  EXPECT_EQ(workFolders(), std::vector<std::string>{});
  EXPECT_EQ(readFile(m_locations.disc() / "TOLVANE.EXE"), "MZ old");
}

TEST_F(DemoKitCleanUp, ExtractRemovesTheWorkFoldersOfKilledRunsOnly) {
  const fs::path support = m_locations.support();
  // A killed run's: its owner file is locked by nobody. Part of it is
  // read-only, as a disc's files are.
  writeFile(support / ".extract-killed" / ".owner", "");
  writeFile(support / ".extract-killed" / "image-1" / "DATA" / "PART.DAT", "partial");
  ::chmod((support / ".extract-killed" / "image-1" / "DATA").c_str(), 0500);
  // A run still going: it holds its owner file locked.
  writeFile(support / ".extract-running" / ".owner", "");
  const int running = ::open((support / ".extract-running" / ".owner").c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_EQ(::flock(running, LOCK_EX), 0);
  // Not the kit's at all.
  writeFile(support / ".extract-theirs" / "keep.txt", "keep");

  LauncherModel model(m_loop, {}, m_locations);
  m_loop.drain();
  model.useImage(gameImage());
  m_loop.drain();
  ::close(running);
  EXPECT_EQ(readFile(m_locations.disc() / "TOLVANE.EXE"), "MZ new");
  EXPECT_FALSE(fs::exists(support / ".extract-killed"));
  EXPECT_TRUE(fs::exists(support / ".extract-running" / ".owner"));
  EXPECT_EQ(readFile(support / ".extract-theirs" / "keep.txt"), "keep");
}

}  // namespace
}  // namespace verrowin
