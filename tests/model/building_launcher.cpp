// SPDX-License-Identifier: GPL-3.0-or-later
// A launcher that starts a build of the engine for the disc its settings
// name, and then waits to be killed in the middle of it.
#include <unistd.h>

#include "model/launcher_model.h"
#include "support/drainable_loop.h"

int main() {
  // A group of our own, so that the test can kill it whole.
  setpgid(0, 0);
  verrowin::DrainableLoop loop;
  verrowin::LauncherModel model(loop);
  model.buildEngine();
  if (!model.building()) return 3;
  for (;;) pause();
}
