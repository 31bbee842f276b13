#include "shell/snapshot.h"

#include <QApplication>
#include <QFile>
#include <QPixmap>
#include <QTimer>
#include <QWidget>

#include "shell/png_encoding.h"

namespace verrowin {
namespace {

QWidget* firstWindow() {
  for (QWidget* widget : QApplication::topLevelWidgets())
    if (widget->isVisible() && widget->windowType() == Qt::Window) return widget;
  return nullptr;
}

}  // namespace

std::optional<QString> snapshotPath(const QStringList& arguments) {
  const qsizetype flag = arguments.indexOf(QStringLiteral("--snapshot"));
  if (flag < 0 || flag + 1 >= arguments.size()) return std::nullopt;
  return arguments[flag + 1];
}

void writeSnapshot(QWidget* window, const QString& path) {
  if (!window) return;
  const QPixmap picture = window->grab();
  if (picture.isNull()) return;
  const QByteArray png = encodePng(picture.toImage());
  if (png.isEmpty()) return;
  QFile file(path);
  if (file.open(QIODevice::WriteOnly | QIODevice::Truncate)) file.write(png);
}

void scheduleSnapshot(const QString& path, int delayMilliseconds) {
  QTimer::singleShot(delayMilliseconds, qApp, [path] {
    writeSnapshot(firstWindow(), path);
    QCoreApplication::quit();
  });
}

}  // namespace verrowin
