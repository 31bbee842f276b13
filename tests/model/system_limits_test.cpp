// SPDX-License-Identifier: GPL-3.0-or-later
// A system limit met by the engine check ends as a status, never as an
// abort: the answer stays undetermined (no build is invited), and the check
// is tried again once the limit is gone.
#include "support/system_limits.h"

#include <fcntl.h>
#include <unistd.h>

#include "model_test.h"
#include "platform/self_location.h"
#include "support/files.h"

namespace verrowin::testing {
namespace {

namespace fs = std::filesystem;

// "threads": none may start; "children": the check's thread may, its child
// may not.
class SystemLimit : public ModelTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(SystemLimit, EndsAsAStatusAndTheCheckIsTriedAgain) {
  World::installEngine();
  m_disc = makeDisc("My Disc");
  // The helper looks at the disc as user 65534.
  fs::permissions(World::root(), fs::perms::others_exec, fs::perm_options::add);
  fs::path output = World::root() / "limited.out";
  int fd = ::open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  ASSERT_GE(fd, 0);
  ChildSpec helper;
  helper.executable = executablePath()->parent_path() / "limited_launcher";
  helper.arguments = {GetParam(), m_disc.string()};
  helper.standardOutput = ChildStream::into(fd);
  helper.standardError = ChildStream::inherit();
  RunResult run = runChild(helper);
  ::close(fd);
  ASSERT_TRUE(run.started()) << run.startError.message();
  if (run.status == limitUnavailable) GTEST_SKIP() << "no such limit here: " << readFile(output);

  EXPECT_EQ(run.status, 0) << "the launcher ended abnormally";
  EXPECT_EQ(readFile(output),
            "engine undetermined, status \"Could not check the engine: Resource temporarily unavailable\"\n"
            "engine fits, status \"\"\n");
  EXPECT_EQ(callsOf("engine.check").size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Limits, SystemLimit, ::testing::Values("threads", "children"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
}  // namespace verrowin::testing
