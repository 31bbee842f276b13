// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A program's start as the user waits for it: from exec until its window is
// painted on a virtual screen, and what the start used.
#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

#include "virtual_screen.h"

namespace verrowin::bench {

// Starts from here on go to the screen, each with a home, runtime and state
// folder in the scratch folder, no kit, and an engine that answers its
// check at once.
void startOnScreen(const VirtualScreen& screen, const std::filesystem::path& scratch);

struct Usage {
  double milliseconds = 0;  // to the painted window
  double peakMegabytes = 0;
  double cpuMilliseconds = 0;
};

// Starts the program (its standard error to /dev/null); exits the
// benchmark when it cannot.
pid_t spawn(const std::vector<std::string>& arguments);

// Ends the child if asked, and reports what it used (its own children's
// share included); a child not ended that failed exits the benchmark.
Usage reap(pid_t pid, bool end);

// Starts the program on an empty screen and ends it once its window is
// painted; exits the benchmark when none is.
Usage timeToPaint(VirtualScreen& screen, const std::vector<std::string>& arguments);

}  // namespace verrowin::bench
