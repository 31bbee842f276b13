// SPDX-License-Identifier: GPL-3.0-or-later
// The longest stall of the window's main thread while a disc image is
// unpacked (by bsdtar, through the demo kit) and the engine is built (by
// the demo kit): the lateness of a timer that should fire every 5 ms. It
// must stay under 16 ms, one frame.
#include <stdlib.h>
#include <unistd.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "disc_image.h"
#include "figures.h"
#include "model/launcher_model.h"
#include "platform/child_process.h"
#include "shell/launcher_window.h"
#include "shell/qt_executor.h"
#include "ui/widgets/text_styles.h"

namespace {

namespace fs = std::filesystem;
using namespace verrowin;

constexpr int tickMilliseconds = 5;
constexpr double limitMilliseconds = 16;

// An image of about 100 MB in 100 files, and the game's executable.
fs::path makeImage(const fs::path& scratch) {
  const fs::path content = scratch / "content";
  const bench::FileKind files[] = {{100, 1 << 20}};
  bench::makeDiscContent(content, files);
  fs::path image = scratch / "game.iso";
  if (!bench::packIso(content, image)) std::exit(2);
  fs::remove_all(content);
  return image;
}

}  // namespace

int main(int argc, char** argv) {
  char pattern[] = "/tmp/verrowin-stall-bench-XXXXXX";
  const fs::path scratch = mkdtemp(pattern);
  // Before the first use of Paths: a support folder of our own, the demo kit.
  setenv("VERROWIN_SAVE_DIR", (scratch / "support").c_str(), 1);
  setenv("VERROWIN_KIT", VERROWIN_DEMO_KIT, 1);
  unsetenv("VERROWIN_ENGINE");
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  const fs::path image = makeImage(scratch);
  ::sync();

  QApplication app(argc, argv);
  TextStyles::useBodyForTheApplication();
  LauncherWindow window(QtExecutor::forApplication());
  window.show();
  LauncherModel& model = window.model();

  std::vector<double> lateness;
  bool sawBuild = false;
  std::string worstDuring;  // the status at the longest stall's end
  QElapsedTimer clock;
  QTimer tick;
  tick.setTimerType(Qt::PreciseTimer);
  QObject::connect(&tick, &QTimer::timeout, [&] {
    lateness.push_back(std::max(0.0, static_cast<double>(clock.nsecsElapsed()) / 1e6 - tickMilliseconds));
    if (lateness.back() >= *std::max_element(lateness.begin(), lateness.end())) worstDuring = model.status();
    clock.restart();
    sawBuild = sawBuild || model.building();
    if (sawBuild && !model.building()) QApplication::quit();
  });
  // Once the window's first paint is done: the stall of the start is
  // the start benchmark's business.
  QTimer::singleShot(500, &tick, [&] {
    model.useImage(image);
    clock.start();
    tick.start(tickMilliseconds);
  });
  QTimer::singleShot(120000, &app, [] { QApplication::exit(2); });
  const int ended = QApplication::exec();
  std::printf("unpack and build: %s; %zu ticks of %d ms\n", model.status().c_str(), lateness.size(), tickMilliseconds);
  std::printf("  lateness of a tick: median %.2f ms, longest %.2f ms\n", bench::median(lateness),
              *std::max_element(lateness.begin(), lateness.end()));
  std::printf("  the longest ended under the status \"%s\"\n", worstDuring.c_str());
  const bool within = bench::withinLimit("longest main-thread stall, ms",
                                         *std::max_element(lateness.begin(), lateness.end()), limitMilliseconds);
  fs::remove_all(scratch);
  return ended == 0 && model.status() == "Engine built for this disc." && within ? 0 : 1;
}
