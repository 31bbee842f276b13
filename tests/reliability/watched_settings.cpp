// SPDX-License-Identifier: GPL-3.0-or-later
#include "watched_settings.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>

#include "files/paths.h"
#include "launcher_patterns.h"
#include "support/drainable_loop.h"
#include "support/files.h"
#include "support/support_folder.h"

namespace verrowin::testing {

// Seeds a settings file with engine lines, lets a LauncherModel add its keys, then keeps a helper
// process reading it until stopReading() signals it and parses its final tally. The reader starts
// last, so the setup's own writes are never among its reads.
WatchedSettingsFile::WatchedSettingsFile() : m_engineLines(testing::engineLines(300)) {
  temporaryLocations();
  writeFile(m_scratch / "engine-lines", m_engineLines);
  writeFile(temporaryLocations().ini(), m_engineLines);
  {
    DrainableLoop loop;
    LauncherModel model(loop, {}, temporaryLocations());
    model.setSkipIntro(false);
    EXPECT_EQ(model.status(), "");
  }
  m_reader = std::make_unique<HelperProcess>(
      VERROWIN_SETTINGS_READER,
      std::vector<std::string>{temporaryLocations().ini().string(), (m_scratch / "engine-lines").string()});
  EXPECT_EQ(m_reader->readLine(), "ready");
}

WatchedSettingsFile::Reads WatchedSettingsFile::stopReading() {
  m_reader->signal(SIGUSR1);
  std::string counts = m_reader->readLine();
  HelperProcess::Ending ending = m_reader->wait();
  Reads reads;
  // A count that does not parse keeps its -1, so it can't pass for zero torn reads.
  EXPECT_EQ(std::sscanf(counts.c_str(), "reads %ld torn %ld", &reads.reads, &reads.torn), 2) << counts;
  EXPECT_FALSE(ending.bySignal);
  EXPECT_GT(reads.reads, 0);
  return reads;
}

}  // namespace verrowin::testing
