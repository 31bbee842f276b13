// SPDX-License-Identifier: GPL-3.0-or-later
// The demo engine: "verrowin --check DISC" answers whether it fits the disc,
// "verrowin DISC" opens its window for the disc.
#include <QApplication>
#include <cstring>

#include "engine_window.h"
#include "model/launcher_model.h"

int main(int argc, char** argv) {
  if (argc == 3 && std::strcmp(argv[1], "--check") == 0) return verrowin::LauncherModel::isDisc(argv[2]) ? 0 : 1;
  if (argc != 2) return 2;

  QApplication application(argc, argv);
  // Installed under the engine's name "verrowin"; it tells what it is.
  QApplication::setApplicationName(QStringLiteral("verrowin-demo-engine"));
  // The window's closing decides the exit status, not the last-window rule.
  QApplication::setQuitOnLastWindowClosed(false);
  verrowin::demo::EngineWindow window(QString::fromLocal8Bit(argv[1]));
  window.show();
  return QApplication::exec();
}
