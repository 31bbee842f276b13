// SPDX-License-Identifier: GPL-3.0-or-later
// The yardstick for the launcher's start: a bare Qt Widgets window of the
// same width with one line of text, snapshotted after the same delay.
// Given --height, it is that tall, so that the window's pixels (painted,
// kept and encoded) cost the same on both sides.
#include <QApplication>
#include <QLabel>
#include <QVBoxLayout>

#include "shell/launcher_window.h"
#include "shell/snapshot.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QWidget window;
  const QStringList arguments = QApplication::arguments();
  window.setFixedWidth(verrowin::LauncherWindow::contentWidth);
  if (std::optional<QString> height = verrowin::argumentAfter(arguments, QStringLiteral("--height")))
    window.setFixedHeight(height->toInt());
  auto* layout = new QVBoxLayout(&window);
  layout->addWidget(new QLabel(QStringLiteral("Wrenfold Overmoor")), 0, Qt::AlignTop);
  window.show();
  if (std::optional<QString> path = verrowin::snapshotPath(arguments)) verrowin::scheduleSnapshot(*path);
  return QApplication::exec();
}
