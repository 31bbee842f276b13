// SPDX-License-Identifier: GPL-3.0-or-later
// A launcher core that meets the process limit when it checks the engine
// for a disc, started by the tests as a process of its own, since the
// limit binds a whole process:
//
//   limited_launcher threads DISC    no thread may start
//   limited_launcher children DISC   one thread may start, no child
//
// It takes the disc in under the limit (a build is invited), then checks
// again as the window's activation does once the limit is gone, printing
// what the model shows after each.
#include <cstdio>
#include <string>

#include "model/launcher_model.h"
#include "support/drainable_loop.h"
#include "support/system_limits.h"

namespace {

void show(const verrowin::LauncherModel& model) {
  std::printf("engine %s, status \"%s\"\n", verrowin::testing::engineShown(model.engineMatches()),
              model.status().c_str());
  std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
  using namespace verrowin;
  if (argc != 3) return 2;
  const std::string limit = argv[1];
  DrainableLoop loop;
  // No disc yet, so no check: no thread of ours runs when the limit is set.
  LauncherModel model(loop);
  const std::string unavailable = testing::allowOnly(limit == "threads" ? 0 : 1);
  if (!unavailable.empty()) {
    std::printf("%s\n", unavailable.c_str());
    return testing::limitUnavailable;
  }
  model.useFolder(argv[2]);
  loop.drain();
  testing::liftLimit();
  show(model);

  model.retryUndeterminedCheck();
  loop.drain();
  show(model);
  return 0;
}
