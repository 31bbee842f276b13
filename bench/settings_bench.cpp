// SPDX-License-Identifier: GPL-3.0-or-later
// What one settings save costs: the model's save of a typical file (read,
// set the ten keys, atomic write with fsync), and reading, setting and
// writing very long files, whose cost must grow linearly with their length;
// and a start of the launcher (exec to its painted window on a virtual
// screen) with a 100,000-line settings file against one with 10 lines, in
// interleaved rounds (at most 1.3 times).
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "figures.h"
#include "files/ini_file.h"
#include "files/paths.h"
#include "model/launcher_model.h"
#include "model/settings.h"
#include "painted_start.h"
#include "support/drainable_loop.h"

namespace {

using Clock = std::chrono::steady_clock;
using verrowin::IniFile;

template <typename Work>
double medianMicroseconds(int rounds, Work work) {
  std::vector<double> times;
  for (int i = 0; i < rounds; ++i) {
    auto start = Clock::now();
    work(i);
    times.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
  }
  std::nth_element(times.begin(), times.begin() + rounds / 2, times.end());
  return times[rounds / 2];
}

void writeLines(const std::filesystem::path& path, int count) {
  std::ofstream out(path, std::ios::trunc);
  for (int i = 0; i < count; ++i) {
    if (i % 7 == 0)
      out << "# engine note " << i << "\n";
    else
      out << "engine_key_" << i << " = value " << i << "\n";
  }
}

// Read, set the ten keys, write: what a save does, on a file of this length.
double rewriteCost(const std::filesystem::path& path, int lines, int rounds) {
  writeLines(path, lines);
  verrowin::Settings settings;
  return medianMicroseconds(rounds, [&](int round) {
    IniFile file(path);
    settings.skipIntro = round % 2;
    settings.writeTo(file);
    file.write(path);
  });
}

// Medians of interleaved starts with a 10-line and a 100,000-line settings
// file; true when the long one is within the limit.
bool startsWithin(const std::filesystem::path& scratch) {
  constexpr int startRounds = 31;
  std::filesystem::create_directories(scratch);
  verrowin::bench::VirtualScreen screen(1280, 1400);
  verrowin::bench::startOnScreen(screen, scratch);
  const int lengths[] = {10, 100'000};
  std::vector<double> times[2];
  for (int round = 0; round <= startRounds; ++round)
    for (int i = 0; i < 2; ++i) {
      const std::filesystem::path support = scratch / ("support " + std::to_string(lengths[i]));
      std::filesystem::create_directories(support);
      writeLines(support / "verrowin.ini", lengths[i]);
      setenv("VERROWIN_SAVE_DIR", support.c_str(), 1);
      const double milliseconds = verrowin::bench::timeToPaint(screen, {VERROWIN_LAUNCHER}).milliseconds;
      if (round > 0) times[i].push_back(milliseconds);  // the first warms the caches
    }
  std::printf("start to the painted window, median (least to most) of %d interleaved rounds\n", startRounds);
  for (int i = 0; i < 2; ++i) {
    std::printf("  %7d-line settings file ", lengths[i]);
    verrowin::bench::printSpread("ms", times[i]);
    std::printf("\n");
  }
  return verrowin::bench::withinLimit("start, 100,000 lines against 10",
                                      verrowin::bench::median(times[1]) / verrowin::bench::median(times[0]), 1.3);
}

}  // namespace

int main() {
  char folder[] = "/tmp/verrowin-bench-XXXXXX";
  if (!mkdtemp(folder)) return 1;
  setenv("VERROWIN_SAVE_DIR", folder, 1);
  setenv("VERROWIN_KIT", "", 1);
  const std::filesystem::path& ini = verrowin::Paths::ini();

  writeLines(ini, 20);
  verrowin::DrainableLoop loop;
  verrowin::LauncherModel model(loop);
  loop.drain();
  model.setSkipIntro(false);  // now 30 lines: twenty of the engine's and our ten
  double typical = medianMicroseconds(201, [&](int round) { model.setSkipIntro(round % 2); });
  std::printf("model save, 30-line file:        median %8.1f us\n", typical);

  double tenThousand = rewriteCost(folder + std::string("/long.ini"), 10'000, 21);
  double hundredThousand = rewriteCost(folder + std::string("/long.ini"), 100'000, 11);
  std::printf("read+set+write, 10,000 lines:    median %8.1f us\n", tenThousand);
  std::printf("read+set+write, 100,000 lines:   median %8.1f us\n", hundredThousand);
  double ratio = hundredThousand / (10 * tenThousand);
  std::printf("100,000 lines / (10 x 10,000):   %.2f (must be at most 1.50)\n", ratio);
  const bool startWithin = startsWithin(folder + std::string("/starts"));

  std::filesystem::remove_all(folder);
  return ratio <= 1.5 && startWithin ? 0 : 1;
}
