// SPDX-License-Identifier: GPL-3.0-or-later
// A launcher that starts the game and is then ended the way a closed
// terminal or Ctrl-C ends it: by a signal to its whole process group. The
// test names a FIFO; the launcher quits once the test opens it. A second
// argument names the game's log pump.
#include <fcntl.h>
#include <unistd.h>

#include <csignal>
#include <thread>

#include "model/launcher_model.h"

namespace {

// As the window's executor does: background threads are never waited for,
// so nothing keeps the process once it is told to go.
class DetachingExecutor final : public verrowin::Executor {
 public:
  std::error_code runInBackground(std::function<void()> work) override {
    std::thread(std::move(work)).detach();
    return {};
  }
  void postToMain(std::function<void()>) override {}
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2 && argc != 3) return 2;
  // A group of our own, so the hang-up reaches us and what we started in
  // it, and nothing of the test's.
  setpgid(0, 0);
  DetachingExecutor executor;
  verrowin::SystemTools tools;
  if (argc == 3) tools.logPump = argv[2];
  verrowin::LauncherModel model(executor, tools);
  model.play();
  if (!model.playing()) return 3;
  int quit = open(argv[1], O_RDONLY | O_CLOEXEC);
  if (quit >= 0) close(quit);
  kill(0, SIGHUP);
  return 4;
}
