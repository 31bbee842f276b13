// The yardstick for the launcher's start: a bare Qt Widgets window of the
// same width with one line of text, snapshotted after the same delay.
#include <QApplication>
#include <QLabel>
#include <QVBoxLayout>

#include "shell/snapshot.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QWidget window;
  window.setFixedWidth(560);
  auto* layout = new QVBoxLayout(&window);
  layout->addWidget(new QLabel(QStringLiteral("Wrenfold Overmoor")));
  window.show();
  if (std::optional<QString> path = verrowin::snapshotPath(QApplication::arguments()))
    verrowin::scheduleSnapshot(*path);
  return QApplication::exec();
}
