// SPDX-License-Identifier: GPL-3.0-or-later
// Two launchers saving the same settings file at once, while the engine's
// stand-in reads it: no read is ever torn, no save fails, the engine's
// lines survive, and the ten keys are those of the launcher that wrote last.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>

#include "helper_process.h"
#include "launcher_patterns.h"
#include "support/files.h"
#include "support/support_folder.h"
#include "watched_settings.h"

namespace verrowin {
namespace {

namespace fs = std::filesystem;
using testing::HelperProcess;

std::string tenKeys(const Settings& settings) {
  IniFile file;
  settings.writeTo(file);
  std::string text;
  for (const std::string& line : file.lines) text += line + "\n";
  return text;
}

long savesReported(HelperProcess& saver) {
  long saves = -1;
  std::sscanf(saver.readLine().c_str(), "saves %ld", &saves);
  return saves;
}

TEST(TwoLaunchers, NeitherTearsTheFileAndTheLastWritersKeysWin) {
  testing::WatchedSettingsFile file;
  HelperProcess a(VERROWIN_LAUNCHER_SAVER, {"a", "0"});
  ASSERT_TRUE(a.readBytes(1));
  // b saves a hundred rounds of its ten settings while a keeps saving; a
  // stops only after b has ended, so a is the last writer.
  HelperProcess b(VERROWIN_LAUNCHER_SAVER, {"b", "100"});
  ASSERT_TRUE(b.readBytes(1));
  long savesB = savesReported(b);
  HelperProcess::Ending endingB = b.wait();
  a.signal(SIGUSR1);
  long savesA = savesReported(a);
  HelperProcess::Ending endingA = a.wait();
  testing::WatchedSettingsFile::Reads reads = file.stopReading();

  std::printf("two launchers: saves by a %ld, by b %ld, reads %ld, torn files %ld\n", savesA, savesB, reads.reads,
              reads.torn);
  EXPECT_FALSE(endingA.bySignal || endingB.bySignal);
  EXPECT_EQ(endingA.code, 0) << "a save of a failed";
  EXPECT_EQ(endingB.code, 0) << "a save of b failed";
  EXPECT_EQ(savesB, 1000);
  EXPECT_GT(savesA, 0);
  EXPECT_EQ(reads.torn, 0);
  EXPECT_EQ(testing::readFile(testing::temporaryLocations().ini()),
            file.engineLines() + tenKeys(testing::launcherPattern('a')));
  for (const fs::directory_entry& entry : fs::directory_iterator(testing::temporaryLocations().support()))
    EXPECT_EQ(entry.path().filename(), "verrowin.ini");
}

}  // namespace
}  // namespace verrowin
