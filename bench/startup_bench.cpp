// SPDX-License-Identifier: GPL-3.0-or-later
// What the user waits for at start: the time from exec until the window is
// painted on the screen of a virtual X server (read back from the screen),
// and the peak memory, for the launcher with no saves and with a disc and
// ten saves, each against a bare Qt window of the same size. The rounds of
// all four interleave; the limits hold on the medians. The CPU time of a
// start in snapshot mode is printed beside them, for information.
#include <stdlib.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "figures.h"
#include "painted_start.h"
#include "virtual_screen.h"

namespace {

namespace fs = std::filesystem;
using namespace verrowin::bench;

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
  startOnScreen(screen, scratch);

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
