// SPDX-License-Identifier: GPL-3.0-or-later
#include <QApplication>

#include "shell/application_icon.h"
#include "shell/launcher_window.h"
#include "shell/qt_executor.h"
#include "shell/snapshot.h"
#include "shell/translations.h"
#include "ui/text_styles.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  verrowin::installTranslations(app);
  QApplication::setApplicationName(QStringLiteral("verrowin-launcher"));
  QApplication::setApplicationDisplayName(QStringLiteral("Wrenfold Overmoor"));
  QApplication::setWindowIcon(verrowin::applicationIcon());
  // Lets the desktop match the window to its entry and icon.
  QApplication::setDesktopFileName(QStringLiteral("org.verrowin.launcher"));

  verrowin::TextStyles::useBodyForTheApplication();

  verrowin::LauncherWindow window(verrowin::QtExecutor::forApplication());
  window.show();
  if (std::optional<QString> path = verrowin::snapshotPath(QApplication::arguments()))
    verrowin::scheduleSnapshot(*path);
  return QApplication::exec();
}
