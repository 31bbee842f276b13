// SPDX-License-Identifier: GPL-3.0-or-later
// What a refresh of the window and a click on an option cost with a disc
// folder of 10, 10,000 and 100,000 entries: the disc test looks the game's
// executable up, so both must stay flat (100,000 entries at most 1.5 times
// the cost of 10), also where the executable has an unusual letter case.
#include <stdlib.h>
#include <unistd.h>

#include <QApplication>
#include <QCheckBox>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "figures.h"
#include "files/paths.h"
#include "model/launcher_model.h"
#include "support/drainable_loop.h"
#include "ui/launcher_view.h"
#include "ui/option_sections.h"
#include "ui/widgets/text_styles.h"

namespace {

namespace fs = std::filesystem;
using namespace verrowin;
using namespace verrowin::bench;
using Clock = std::chrono::steady_clock;

constexpr int rounds = 60;
constexpr double limit = 1.5;

double microsecondsOf(const std::function<void()>& work) {
  const Clock::time_point start = Clock::now();
  work();
  return std::chrono::duration<double, std::micro>(Clock::now() - start).count();
}

// A window's content on a disc folder of that many entries, with a support
// folder of its own: sharing one, each model would take the others' disc
// from the settings file at its next save.
struct Setup {
  DrainableLoop loop;
  std::unique_ptr<LauncherModel> model;
  std::unique_ptr<LauncherView> view;
  std::vector<double> refresh, click;

  Setup(const fs::path& scratch, int entries, const char* executable) {
    const std::string name = executable + std::to_string(entries);
    const fs::path disc = scratch / name;
    fs::create_directories(disc);
    for (int i = 1; i < entries; ++i) std::ofstream(disc / ("FILE" + std::to_string(i) + ".DAT"));
    std::ofstream(disc / executable) << "MZ";
    const Locations locations(scratch / ("support for " + name), std::nullopt);
    fs::create_directories(locations.support());
    std::ofstream(locations.ini()) << "cd=" << disc.string() << "\n";
    model = std::make_unique<LauncherModel>(loop, SystemTools{}, locations);
    view = std::make_unique<LauncherView>(*model);
    loop.drain();
  }
  Setup(const Setup&) = delete;
  Setup& operator=(const Setup&) = delete;

  void measure() {
    refresh.push_back(microsecondsOf([this] { view->refresh(); }));
    click.push_back(microsecondsOf([this] { view->startupSection()->switchAt(0)->click(); }));
    loop.drain();
  }
};

}  // namespace

int main(int argc, char** argv) {
  char pattern[] = "/tmp/verrowin-refresh-bench-XXXXXX";
  const fs::path scratch = mkdtemp(pattern);
  // No engine: each setup has its support folder, and no kit.
  unsetenv("VERROWIN_ENGINE");
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QApplication app(argc, argv);
  TextStyles::useBodyForTheApplication();

  std::vector<std::unique_ptr<Setup>> setups;
  for (int entries : {10, 10000, 100000}) setups.push_back(std::make_unique<Setup>(scratch, entries, "TOLVANE.EXE"));
  // Another letter case, which a listing finds the first time.
  setups.push_back(std::make_unique<Setup>(scratch, 100000, "Tolvane.Exe"));
  // The folders' making is written back first, or the clicks' fsync pays
  // for it; the rounds interleave, so that the disk's moods fall on all.
  ::sync();
  for (int round = 0; round < rounds; ++round)
    for (auto& setup : setups) setup->measure();

  std::printf("median (least to most) of %d interleaved rounds of a refresh and an option click (a durable save)\n",
              rounds);
  const char* names[] = {"10 entries", "10,000 entries", "100,000 entries", "100,000, \"Tolvane.Exe\""};
  for (std::size_t i = 0; i < setups.size(); ++i) {
    std::printf("  %-32s refresh", names[i]);
    printSpread("us", setups[i]->refresh);
    std::printf("   click");
    printSpread("us", setups[i]->click);
    std::printf("\n");
  }
  bool within = withinLimit("refresh, 100,000 entries against 10",
                            median(setups[2]->refresh) / median(setups[0]->refresh), limit);
  within &=
      withinLimit("click, 100,000 entries against 10", median(setups[2]->click) / median(setups[0]->click), limit);
  within &= withinLimit("refresh, 100,000 \"Tolvane.Exe\" against 10",
                        median(setups[3]->refresh) / median(setups[0]->refresh), limit);
  within &= withinLimit("click, 100,000 \"Tolvane.Exe\" against 10",
                        median(setups[3]->click) / median(setups[0]->click), limit);
  setups.clear();
  fs::remove_all(scratch);
  return within ? 0 : 1;
}
