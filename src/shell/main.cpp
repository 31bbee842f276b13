#include <QApplication>

#include "shell/launcher_window.h"
#include "shell/qt_executor.h"
#include "shell/snapshot.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setStyle(QStringLiteral("Fusion"));
  QApplication::setApplicationName(QStringLiteral("verrowin-launcher"));
  QApplication::setApplicationDisplayName(QStringLiteral("Wrenfold Overmoor"));

  verrowin::LauncherWindow window(verrowin::QtExecutor::forApplication());
  window.show();
  if (std::optional<QString> path = verrowin::snapshotPath(QApplication::arguments()))
    verrowin::scheduleSnapshot(*path);
  return QApplication::exec();
}
