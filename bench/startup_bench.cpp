// SPDX-License-Identifier: GPL-3.0-or-later
// What the user waits for at start: the time from exec until the window is
// painted on the screen of a virtual X server (read back from the screen),
// and the peak memory, for the launcher with no saves and with a disc and
// ten saves, each against a bare Qt window of the same size. The rounds of
// all of them interleave; the limits hold on the medians. The CPU time of a
// start in snapshot mode is printed beside them, for information.
//
// It also weighs a start-time mechanism: given NAME=LAUNCHER arguments, it
// interleaves those builds (say, this tree with and without the mechanism)
// in place of the one it was built with, and prints each against the bare
// window. Rounds go on until every median's 95 % interval is within 2 % of
// it, or 101 rounds; this machine's speed drifts within minutes, so builds
// are only ever compared within one run.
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

constexpr int leastRounds = 11;
constexpr int mostRounds = 101;
constexpr double sureShare = 0.02;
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

// Each series' median sure to within the share, time and memory alike.
bool sure(const Series& series) {
  return medianIntervalShare(series.time) <= sureShare && medianIntervalShare(series.memory) <= sureShare;
}

struct Variant {
  std::string name;
  std::string launcher;
  Series series[2];
};

std::vector<Variant> variantsFrom(int argc, char** argv) {
  std::vector<Variant> variants;
  for (int i = 1; i < argc; ++i) {
    const std::string argument = argv[i];
    const std::size_t equals = argument.find('=');
    if (equals == std::string::npos || equals == 0) {
      std::fprintf(stderr, "usage: startup_bench [NAME=LAUNCHER]...\n");
      std::exit(2);
    }
    variants.push_back({argument.substr(0, equals), argument.substr(equals + 1), {}});
  }
  if (variants.empty()) variants.push_back({"launcher", VERROWIN_LAUNCHER, {}});
  return variants;
}

void printRow(const std::string& who, const Series& series) {
  std::printf("  %-12s", who.c_str());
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

int main(int argc, char** argv) {
  std::vector<Variant> variants = variantsFrom(argc, argv);
  char pattern[] = "/tmp/verrowin-startup-bench-XXXXXX";
  const fs::path scratch = mkdtemp(pattern);
  VirtualScreen screen(1280, 1400);
  startOnScreen(screen, scratch);

  const Case cases[] = {{"no saves", scratch / "fresh"}, {"a disc and ten saves", scratch / "player"}};
  auto startIn = [&](int i) {
    prepare(cases[i], scratch, i == 1);
    setenv("VERROWIN_SAVE_DIR", cases[i].support.c_str(), 1);
  };
  std::string heights[2];
  for (int i = 0; i < 2; ++i) {
    // A first start learns the window's size (and warms the caches).
    startIn(i);
    timeToPaint(screen, {variants.front().launcher});
    heights[i] = std::to_string(screen.paintedHeight());
  }
  Series bare[2];
  int rounds = 0;
  auto allSure = [&] {
    for (int i = 0; i < 2; ++i) {
      if (!sure(bare[i])) return false;
      for (const Variant& variant : variants)
        if (!sure(variant.series[i])) return false;
    }
    return true;
  };
  while (rounds < mostRounds && (rounds < leastRounds || !allSure())) {
    for (int i = 0; i < 2; ++i) {
      startIn(i);
      bare[i].add(timeToPaint(screen, {VERROWIN_BARE_WINDOW, "--height", heights[i]}));
      // Each round starts the builds in another order, so none always
      // comes first after the bare window.
      for (std::size_t k = 0; k < variants.size(); ++k) {
        Variant& variant = variants[(k + static_cast<std::size_t>(rounds)) % variants.size()];
        startIn(i);
        variant.series[i].add(timeToPaint(screen, {variant.launcher}));
      }
    }
    ++rounds;
  }

  bool within = true;
  std::printf("time from exec to the painted window, and peak memory: median (least to most) of %d rounds%s\n", rounds,
              allSure() ? "" : " (not every median sure to 2 %)");
  for (int i = 0; i < 2; ++i) {
    std::printf("%s, window of 560 x %s pixels\n", cases[i].name, heights[i].c_str());
    printRow("bare window", bare[i]);
    for (const Variant& variant : variants) {
      printRow(variant.name, variant.series[i]);
      const double time = median(variant.series[i].time) / median(bare[i].time);
      const double memory = median(variant.series[i].memory) / median(bare[i].memory);
      if (variants.size() > 1) {
        std::printf("  %-12s against the bare window: time %.3f, memory %.3f\n", variant.name.c_str(), time, memory);
        continue;
      }
      within &= withinLimit("time against the bare window", time, limit);
      within &= withinLimit("memory against the bare window", memory, limit);
    }
    if (variants.size() > 1) continue;
    setenv("VERROWIN_SAVE_DIR", cases[i].support.c_str(), 1);
    printSnapshotCpu(scratch, heights[i]);
  }
  fs::remove_all(scratch);
  return within ? 0 : 1;
}
