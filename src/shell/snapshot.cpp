#include "shell/snapshot.h"

#include <QApplication>
#include <QFile>
#include <QImage>
#include <algorithm>
#include <cmath>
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
  // Rendered and encoded a band of rows at a time: a picture of the whole
  // window would cost as much memory again as the window itself.
  constexpr int bandHeight = 64;
  const qreal scale = window->devicePixelRatioF();
  auto devicePixels = [scale](int logical) { return static_cast<int>(std::lround(logical * scale)); };
  const int width = devicePixels(window->width());
  PngEncoder encoder(width, devicePixels(window->height()));
  QImage band(width, devicePixels(bandHeight) + 1, QImage::Format_RGB32);
  band.setDevicePixelRatio(scale);
  for (int top = 0; top < window->height(); top += bandHeight) {
    const int rows = std::min(bandHeight, window->height() - top);
    window->render(&band, QPoint(), QRegion(0, top, window->width(), rows));
    if (!encoder.addRows(band, devicePixels(top + rows) - devicePixels(top))) return;
  }
  const QByteArray png = encoder.finish();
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
