// SPDX-License-Identifier: GPL-3.0-or-later
// A launcher that does nothing but save its settings, started by the
// reliability tests as a real second process on the same settings file:
//
//   launcher_saver toggle      flips skip_intro, one save after another, for
//                              ever; one byte on standard output before each
//                              save, so the test can kill it amid one
//   launcher_saver a|b ROUNDS  assigns all ten settings of pattern a or b,
//                              ROUNDS times, or until SIGUSR1 and once more
//                              when ROUNDS is 0; one byte on standard output
//                              once ready, and "saves N" when done
//
// Exits 1 as soon as a save reports a failure.
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <string>

#include "launcher_patterns.h"
#include "support/drainable_loop.h"

namespace {

volatile std::sig_atomic_t stopRequested = 0;

void report() {
  char byte = '.';
  if (::write(STDOUT_FILENO, &byte, 1) != 1) _exit(2);
}

bool failed(const verrowin::LauncherModel& model) {
  if (model.status().empty()) return false;
  std::fprintf(stderr, "launcher_saver: %s\n", model.status().c_str());
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace verrowin;
  if (argc < 2) return 2;
  std::string mode = argv[1];
  DrainableLoop loop;
  LauncherModel model(loop);
  if (mode == "toggle") {
    while (true) {
      report();
      model.setSkipIntro(!model.skipIntro());
      if (failed(model)) return 1;
    }
  }
  if ((mode != "a" && mode != "b") || argc < 3) return 2;
  long rounds = std::stol(argv[2]);
  std::signal(SIGUSR1, [](int) { stopRequested = 1; });
  report();
  Settings pattern = testing::launcherPattern(mode[0]);
  long round = 0;
  for (; rounds == 0 ? !stopRequested : round < rounds; ++round) {
    testing::assignAll(model, pattern);
    if (failed(model)) return 1;
  }
  // Told to stop, it saves once more: whatever the scheduler did since the
  // request was sent, it then writes after everything before the request.
  if (rounds == 0) {
    testing::assignAll(model, pattern);
    if (failed(model)) return 1;
    ++round;
  }
  loop.drain();
  std::printf("saves %ld\n", round * 10);
  return 0;
}
