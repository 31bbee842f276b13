// SPDX-License-Identifier: GPL-3.0-or-later
// What the user waits for at start: the time from exec until the window is
// painted on the screen of a virtual X server (read back from the screen),
// and the peak memory, for the launcher with no saves and with a disc and
// ten saves, each against a bare Qt window of the same size. The rounds of
// all four interleave; the limits hold on the medians. The CPU time of a
// start in snapshot mode is printed beside them, for information.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "figures.h"
#include "virtual_screen.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using namespace verrowin::bench;
using Clock = std::chrono::steady_clock;

constexpr int rounds = 51;
constexpr int snapshotRounds = 5;
constexpr double limit = 1.30;

void write(const fs::path& path, const std::string& bytes) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << bytes;
}

struct Case {
  const char* name;
  fs::path support;
};

// A fresh support folder, or one as a player's looks: a disc, an engine
// that answers the check at once, and ten saves.
void prepare(const Case& scenario, const fs::path& scratch, bool withSaves) {
  fs::remove_all(scenario.support);
  fs::create_directories(scenario.support);
  if (!withSaves) return;
  const fs::path disc = scratch / "Disc";
  write(disc / "TOLVANE.EXE", "MZ");
  write(scenario.support / "verrowin.ini", "cd=" + disc.string() + "\nskip_intro=1\n");
  for (int slot = 0; slot < 10; ++slot) {
    std::string header(242, '\0');
    header.replace(0, 5, "Wren" + std::to_string(slot));
    write(scenario.support / "QUARMBLE" / "TOLVANE" / (std::to_string(slot) + ".sav"), header);
  }
}

struct Usage {
  double milliseconds = 0;  // to the painted window
  double peakMegabytes = 0;
  double cpuMilliseconds = 0;
};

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
  const int started = posix_spawn(&pid, argv[0], &quiet, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&quiet);
  if (started != 0) {
    std::fprintf(stderr, "cannot start %s\n", argv[0]);
    std::exit(2);
  }
  return pid;
}

// Ends the child if asked, and reports what it used (its own children's
// share included).
Usage reap(pid_t pid, bool end) {
  if (end) kill(pid, SIGTERM);
  int status = 0;
  rusage usage{};
  wait4(pid, &status, 0, &usage);
  if (!end && (!WIFEXITED(status) || WEXITSTATUS(status) != 0)) {
    std::fprintf(stderr, "a start failed\n");
    std::exit(2);
  }
  auto ms = [](timeval time) { return static_cast<double>(time.tv_sec) * 1e3 + time.tv_usec / 1e3; };
  return {0, static_cast<double>(usage.ru_maxrss) / 1024, ms(usage.ru_utime) + ms(usage.ru_stime)};
}

Usage timeToPaint(VirtualScreen& screen, const std::vector<std::string>& arguments) {
  if (!screen.waitForEmptyScreen(std::chrono::seconds(5))) std::exit(2);
  const Clock::time_point start = Clock::now();
  const pid_t pid = spawn(arguments);
  const bool painted = screen.waitForPaintedWindow(std::chrono::seconds(20));
  const double milliseconds = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
  Usage usage = reap(pid, true);
  if (!painted) {
    std::fprintf(stderr, "%s showed no painted window\n", arguments[0].c_str());
    std::exit(2);
  }
  usage.milliseconds = milliseconds;
  return usage;
}

struct Series {
  std::vector<double> time, memory, cpu;
  void add(const Usage& usage) {
    time.push_back(usage.milliseconds);
    memory.push_back(usage.peakMegabytes);
    cpu.push_back(usage.cpuMilliseconds);
  }
};

void printRow(const char* who, const Series& series) {
  std::printf("  %-12s", who);
  printSpread("ms", series.time);
  std::printf("   ");
  printSpread("MB", series.memory);
  std::printf("   cpu %.1f ms\n", median(series.cpu));
}

// The snapshot mode's CPU time on the offscreen platform, launcher and bare
// window of the launcher's size, medians.
void printSnapshotCpu(const fs::path& scratch, const std::string& height) {
  const fs::path picture = scratch / "snapshot.png";
  std::vector<double> launcher, bare;
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  for (int round = 0; round < snapshotRounds; ++round) {
    launcher.push_back(reap(spawn({VERROWIN_LAUNCHER, "--snapshot", picture.string()}), false).cpuMilliseconds);
    bare.push_back(
        reap(spawn({VERROWIN_BARE_WINDOW, "--snapshot", picture.string(), "--height", height}), false).cpuMilliseconds);
  }
  setenv("QT_QPA_PLATFORM", "xcb", 1);
  std::printf("  snapshot mode's cpu (information): launcher %.1f ms, bare window %.1f ms, ratio %.2f\n",
              median(launcher), median(bare), median(launcher) / median(bare));
}

}  // namespace

int main() {
  char pattern[] = "/tmp/verrowin-startup-bench-XXXXXX";
  const fs::path scratch = mkdtemp(pattern);
  VirtualScreen screen(1280, 1400);
  setenv("DISPLAY", screen.name().c_str(), 1);
  setenv("QT_QPA_PLATFORM", "xcb", 1);
  setenv("HOME", scratch.c_str(), 1);
  setenv("XDG_RUNTIME_DIR", scratch.c_str(), 1);
  setenv("XDG_STATE_HOME", (scratch / "state").c_str(), 1);
  setenv("VERROWIN_KIT", "", 1);
  const fs::path engine = scratch / "verrowin";
  write(engine, "#!/bin/sh\nexit 0\n");
  fs::permissions(engine, fs::perms::owner_all);
  setenv("VERROWIN_ENGINE", engine.c_str(), 1);

  const Case cases[] = {{"no saves", scratch / "fresh"}, {"a disc and ten saves", scratch / "player"}};
  std::string heights[2];
  for (int i = 0; i < 2; ++i) {
    // A first start learns the window's size (and warms the caches).
    prepare(cases[i], scratch, i == 1);
    setenv("VERROWIN_SAVE_DIR", cases[i].support.c_str(), 1);
    timeToPaint(screen, {VERROWIN_LAUNCHER});
    heights[i] = std::to_string(screen.paintedHeight());
  }
  Series launcher[2], bare[2];
  for (int round = 0; round < rounds; ++round)
    for (int i = 0; i < 2; ++i) {
      prepare(cases[i], scratch, i == 1);
      setenv("VERROWIN_SAVE_DIR", cases[i].support.c_str(), 1);
      launcher[i].add(timeToPaint(screen, {VERROWIN_LAUNCHER}));
      bare[i].add(timeToPaint(screen, {VERROWIN_BARE_WINDOW, "--height", heights[i]}));
    }

  bool within = true;
  std::printf("time from exec to the painted window, and peak memory: median (least to most) of %d rounds\n", rounds);
  for (int i = 0; i < 2; ++i) {
    std::printf("%s, window of 560 x %s pixels\n", cases[i].name, heights[i].c_str());
    printRow("launcher", launcher[i]);
    printRow("bare window", bare[i]);
    within &= withinLimit("time against the bare window", median(launcher[i].time) / median(bare[i].time), limit);
    within &= withinLimit("memory against the bare window", median(launcher[i].memory) / median(bare[i].memory), limit);
    setenv("VERROWIN_SAVE_DIR", cases[i].support.c_str(), 1);
    printSnapshotCpu(scratch, heights[i]);
  }
  fs::remove_all(scratch);
  return within ? 0 : 1;
}
