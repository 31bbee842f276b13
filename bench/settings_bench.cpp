// SPDX-License-Identifier: GPL-3.0-or-later
// What one settings save costs: the model's save of a typical file (read,
// set the ten keys, atomic write with fsync), and reading, setting and
// writing very long files, whose cost must grow linearly with their length.
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "files/ini_file.h"
#include "files/paths.h"
#include "model/launcher_model.h"
#include "model/settings.h"
#include "platform/drainable_loop.h"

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

  std::filesystem::remove_all(folder);
  return ratio <= 1.5 ? 0 : 1;
}
