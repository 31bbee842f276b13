// SPDX-License-Identifier: GPL-3.0-or-later
// A launcher that takes one disc image in, started by the reliability
// tests as a real process of its own:
//
//   unpacking_launcher [--ignore-sigchld] [--save-dir DIR] [--bsdtar PATH] IMAGE
//
// --ignore-sigchld starts it again with SIGCHLD ignored, as a parent that
// ignores it would pass on. It prints the status it ends with and the
// engine's verdict.
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "model/launcher_model.h"
#include "support/drainable_loop.h"

int main(int argc, char** argv) {
  using namespace verrowin;
  std::vector<char*> rest(argv, argv + argc);
  rest.push_back(nullptr);
  SystemTools tools;
  int at = 1;
  for (; at + 1 < argc && std::string(argv[at]).starts_with("--"); ++at) {
    std::string option = argv[at];
    if (option == "--ignore-sigchld") {
      std::signal(SIGCHLD, SIG_IGN);
      rest.erase(rest.begin() + at);
      ::execv("/proc/self/exe", rest.data());
      return 2;
    }
    if (option == "--save-dir") ::setenv("VERROWIN_SAVE_DIR", argv[++at], 1);
    if (option == "--bsdtar") tools.bsdtar = argv[++at];
  }
  if (at + 1 != argc) return 2;
  // A group of its own, so that the test can kill it and nothing else.
  ::setpgid(0, 0);
  DrainableLoop loop;
  LauncherModel model(loop, tools);
  model.useImage(argv[at]);
  loop.drain();
  std::optional<bool> fits = model.engineMatches();
  std::printf("%s\nengine %s\n", model.status().c_str(), fits ? (*fits ? "fits" : "does not fit") : "unknown");
  return 0;
}
