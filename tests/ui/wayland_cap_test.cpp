// SPDX-License-Identifier: GPL-3.0-or-later
// The window's height on a Wayland screen, which tells a client no
// available area: under weston's headless backend on a 1366x768 screen
// with its panel, ten saves make the content too tall, and the window must
// leave room for the panel so the footer stays in sight. Outside CI a
// machine without weston skips it, saying so.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "platform/child_process.h"
#include "support/files.h"
#include "support/temp_folder.h"

namespace verrowin {
namespace {

using testing::TempFolder;
using testing::writeFile;

TEST(WaylandScreen, TheWindowLeavesRoomForAPanelAndKeepsItsFooterInSight) {
  TempFolder scratch;
  const std::filesystem::path runtime = scratch / "run";
  std::filesystem::create_directories(runtime);
  ::chmod(runtime.c_str(), 0700);
  const std::filesystem::path support = scratch / "support";
  for (int slot = 0; slot < 10; ++slot)
    writeFile(support / "QUARMBLE/TOLVANE" / (std::to_string(slot) + ".sav"),
              testing::saveSlotBytes("Player " + std::to_string(slot)));
  const std::filesystem::path out = scratch / "measured";
  const std::filesystem::path ini = scratch / "weston.ini";
  writeFile(ini, "[shell]\npanel-position=top\n[autolaunch]\npath=" WAYLAND_WINDOW "\nwatch=true\n");

  ChildSpec weston;
  weston.executable = WESTON;
  weston.arguments = {"--backend=headless-backend.so", "--width=1366",           "--height=768",
                      "--config=" + ini.string(),      "--socket=verrowin-test", "--idle-time=0"};
  weston.standardError = ChildStream::inherit();
  weston.environment =
      std::vector<std::string>{"XDG_RUNTIME_DIR=" + runtime.string(),   "HOME=" + scratch.path().string(),
                               "VERROWIN_SAVE_DIR=" + support.string(), "QT_QPA_PLATFORM=wayland",
                               "WAYLAND_PROBE_OUT=" + out.string(),     "PATH=/usr/bin:/bin"};
  const RunResult ended = runChild(weston);
  std::ifstream measured(out);
  int screen = 0, window = 0, content = 0, footerInside = 0;
  if (!(measured >> screen >> window >> content >> footerInside)) {
    const std::string why = "weston did not start the window (status " + std::to_string(ended.status) + ")";
    if (!std::getenv("CI")) GTEST_SKIP() << why << ": install weston and qt6-wayland (scripts/install-deps)";
    FAIL() << why;
  }
  EXPECT_EQ(screen, 768) << window << " " << content;
  ASSERT_GT(content, screen) << "the case needs content taller than the screen";
  EXPECT_LE(window, screen - 48);
  EXPECT_GE(window, screen - 48 - 60) << "the window takes the room there is";
  EXPECT_EQ(footerInside, 1);
}

}  // namespace
}  // namespace verrowin
