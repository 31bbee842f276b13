// SPDX-License-Identifier: GPL-3.0-or-later
#include "painted_start.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>

// Runs a program as a child process and times it until its window is painted on a virtual screen.
// startOnScreen changes this process's own environment, which spawn passes on through environ, so
// it has to come before the first start, and a variable set between starts reaches the next child.
// timeToPaint joins the steps: empty screen, spawn, wait for paint, reap.
extern char** environ;

namespace verrowin::bench {

using Clock = std::chrono::steady_clock;

void startOnScreen(const VirtualScreen& screen, const std::filesystem::path& scratch) {
  setenv("DISPLAY", screen.name().c_str(), 1);
  setenv("QT_QPA_PLATFORM", "xcb", 1);
  setenv("HOME", scratch.c_str(), 1);
  setenv("XDG_RUNTIME_DIR", scratch.c_str(), 1);
  setenv("XDG_STATE_HOME", (scratch / "state").c_str(), 1);
  setenv("VERROWIN_KIT", "", 1);
  const std::filesystem::path engine = scratch / "verrowin";
  std::ofstream(engine) << "#!/bin/sh\nexit 0\n";
  std::filesystem::permissions(engine, std::filesystem::perms::owner_all);
  setenv("VERROWIN_ENGINE", engine.c_str(), 1);
}

pid_t spawn(const std::vector<std::string>& arguments) {
  std::vector<char*> argv;
  argv.reserve(arguments.size() + 1);
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  // Qt's warnings about the platform would fill the figures' lines.
  posix_spawn_file_actions_t quiet;
  posix_spawn_file_actions_init(&quiet);
  posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = -1;
  // argv[0] is used as a path, with no search of PATH, so the list must not be empty.
  const int started = posix_spawn(&pid, argv[0], &quiet, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&quiet);
  if (started != 0) {
    std::fprintf(stderr, "cannot start %s\n", argv[0]);
    std::exit(2);
  }
  return pid;
}

Usage reap(pid_t pid, bool end) {
  if (end) kill(pid, SIGTERM);
  int status = 0;
  rusage usage{};
  wait4(pid, &status, 0, &usage);
  // A child stopped by SIGTERM has not exited normally, so the status counts only for one that
  // ends by itself.
  if (!end && (!WIFEXITED(status) || WEXITSTATUS(status) != 0)) {
    std::fprintf(stderr, "a start failed\n");
    std::exit(2);
  }
  auto ms = [](timeval time) { return static_cast<double>(time.tv_sec) * 1e3 + time.tv_usec / 1e3; };
  // Linux gives ru_maxrss in kilobytes; 1 s and 250,000 us of CPU time make 1250 ms. The leading 0
  // is for timeToPaint to fill.
  return {0, static_cast<double>(usage.ru_maxrss) / 1024, ms(usage.ru_utime) + ms(usage.ru_stime)};
}

Usage timeToPaint(VirtualScreen& screen, const std::vector<std::string>& arguments) {
  if (!screen.waitForEmptyScreen(std::chrono::seconds(5))) std::exit(2);
  const Clock::time_point start = Clock::now();
  const pid_t pid = spawn(arguments);
  const bool painted = screen.waitForPaintedWindow(std::chrono::seconds(20));
  // Taken before reap, so that the child's shutdown is not counted.
  const double milliseconds = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
  Usage usage = reap(pid, true);
  if (!painted) {
    std::fprintf(stderr, "%s showed no painted window\n", arguments[0].c_str());
    std::exit(2);
  }
  usage.milliseconds = milliseconds;
  return usage;
}

}  // namespace verrowin::bench
