// SPDX-License-Identifier: GPL-3.0-or-later
// The launcher's window meeting the process limit, started by the window
// test as a process of its own, since the limit binds a whole process:
//
//   limited_window DISC
//
// The window is made; then it is shown, takes the disc in and is painted
// while no thread may start; once the limit is gone, it is activated
// again. After each, it prints what the model shows and whether the window
// is still up.
#include <QApplication>
#include <QEvent>
#include <cstdio>

#include "model/launcher_model.h"
#include "shell/launcher_window.h"
#include "shell/qt_executor.h"
#include "support/system_limits.h"

namespace {

void show(const verrowin::LauncherWindow& window) {
  std::printf("window %s, engine %s, status \"%s\"\n", window.isVisible() ? "up" : "gone",
              verrowin::testing::engineShown(window.model().engineMatches()), window.model().status().c_str());
  std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
  using namespace verrowin;
  QApplication app(argc, argv);
  if (argc != 2) return 2;
  LauncherWindow window(QtExecutor::forApplication());

  const std::string unavailable = testing::allowOnly(0);
  if (!unavailable.empty()) {
    std::printf("%s\n", unavailable.c_str());
    return testing::limitUnavailable;
  }
  // Shown and painted only now: no thread of Qt's is left over from an
  // earlier paint, as none is once its pool has been idle for a while.
  window.show();
  QCoreApplication::processEvents();
  window.model().useFolder(argv[1]);
  QCoreApplication::processEvents();
  // Every part at once, the scroll bar of the form cut to the small screen
  // too: Qt's raster engine splits large fills across its thread pool.
  (void)window.grab();
  testing::liftLimit();
  show(window);

  window.model().observe([&] {
    if (window.model().engineMatches()) QCoreApplication::exit(0);
  });
  QEvent activation(QEvent::WindowActivate);
  QCoreApplication::sendEvent(&window, &activation);
  QApplication::exec();
  show(window);
  return 0;
}
