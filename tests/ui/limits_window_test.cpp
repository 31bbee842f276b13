// SPDX-License-Identifier: GPL-3.0-or-later
// The window under a process limit: it paints, the engine check that
// cannot start ends as a status with the window still up, and activating
// the window once the limit is gone checks again.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include "platform/child_process.h"
#include "support/files.h"
#include "support/system_limits.h"
#include "support/ui_scene.h"

namespace verrowin {
namespace {

namespace fs = std::filesystem;

TEST(LimitedWindow, ShowsTheLimitAndChecksAgainWhenActivated) {
  const fs::path disc = testing::makeDisc("Limited Disc");
  // The helper looks at the disc as user 65534.
  for (fs::path folder = testing::home(); folder != folder.parent_path(); folder = folder.parent_path())
    fs::permissions(folder, fs::perms::others_exec, fs::perm_options::add);
  const fs::path output = testing::home() / "limited.out";
  int fd = ::open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  ASSERT_GE(fd, 0);
  ChildSpec helper;
  helper.executable = LIMITED_WINDOW;
  helper.arguments = {disc.string()};
  helper.standardOutput = ChildStream::into(fd);
  helper.standardError = ChildStream::inherit();
  RunResult run = runChild(helper);
  ::close(fd);
  ASSERT_TRUE(run.started()) << run.startError.message();
  if (run.status == testing::limitUnavailable) GTEST_SKIP() << "no process limit here: " << testing::readFile(output);

  EXPECT_EQ(run.status, 0) << "the launcher ended abnormally";
  EXPECT_EQ(testing::readFile(output),
            "window up, engine undetermined, status \"Could not check the engine: Resource temporarily "
            "unavailable\"\n"
            "window up, engine fits, status \"\"\n");
}

}  // namespace
}  // namespace verrowin
