// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/window_activation.h"

#include <QApplication>
#include <QWidget>

namespace verrowin {

void bringForward(QWidget* window, const QString& activationToken) {
  if (window->isMinimized())
    window->showNormal();
  else
    window->show();
  window->raise();
  if (!QGuiApplication::platformName().startsWith(QStringLiteral("wayland"))) {
    window->activateWindow();
  } else if (!activationToken.isEmpty()) {
    // Qt's Wayland platform hands this token to the compositor with the
    // next activation request.
    qputenv("XDG_ACTIVATION_TOKEN", activationToken.toUtf8());
    window->activateWindow();
  } else {
    QApplication::alert(window);
  }
}

}  // namespace verrowin
