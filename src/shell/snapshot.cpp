#include "shell/snapshot.h"

#include <QApplication>
#include <QBackingStore>
#include <QFile>
#include <QImage>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <cmath>

#include "shell/png_encoding.h"

namespace verrowin {
namespace {

QWidget* firstWindow() {
  for (QWidget* widget : QApplication::topLevelWidgets())
    if (widget->isVisible() && widget->windowType() == Qt::Window) return widget;
  return nullptr;
}

int devicePixels(const QWidget* window, int logical) {
  return static_cast<int>(std::lround(logical * window->devicePixelRatioF()));
}

// The picture the window was last painted into, when its platform keeps
// one in memory at the window's size: encoding it spares a second paint.
const QImage* paintedPicture(QWidget* window) {
  QBackingStore* store = window->backingStore();
  if (!store) return nullptr;
  // Paints whatever is still pending, so the picture is the window's now.
  QCoreApplication::sendPostedEvents(window, QEvent::UpdateRequest);
  QPaintDevice* device = store->paintDevice();
  if (!device || device->devType() != QInternal::Image) return nullptr;
  const auto* picture = static_cast<const QImage*>(device);
  const QSize expected(devicePixels(window, window->width()), devicePixels(window, window->height()));
  return picture->size() == expected ? picture : nullptr;
}

// Rendered a band of rows at a time: a picture of the whole window would
// cost as much memory again as the window itself.
bool encodeRendered(QWidget* window, PngEncoder& encoder) {
  constexpr int bandHeight = 64;
  QImage band(devicePixels(window, window->width()), devicePixels(window, bandHeight) + 1, QImage::Format_RGB32);
  band.setDevicePixelRatio(window->devicePixelRatioF());
  for (int top = 0; top < window->height(); top += bandHeight) {
    const int rows = std::min(bandHeight, window->height() - top);
    window->render(&band, QPoint(), QRegion(0, top, window->width(), rows));
    if (!encoder.addRows(band, devicePixels(window, top + rows) - devicePixels(window, top))) return false;
  }
  return true;
}

}  // namespace

std::optional<QString> argumentAfter(const QStringList& arguments, const QString& flag) {
  const qsizetype at = arguments.indexOf(flag);
  if (at < 0 || at + 1 >= arguments.size()) return std::nullopt;
  return arguments[at + 1];
}

std::optional<QString> snapshotPath(const QStringList& arguments) {
  return argumentAfter(arguments, QStringLiteral("--snapshot"));
}

void writeSnapshot(QWidget* window, const QString& path) {
  if (!window) return;
  PngEncoder encoder(devicePixels(window, window->width()), devicePixels(window, window->height()));
  const QImage* painted = paintedPicture(window);
  if (!(painted ? encoder.addRows(*painted, painted->height()) : encodeRendered(window, encoder))) return;
  const std::string png = encoder.finish();
  if (png.empty()) return;
  QFile file(path);
  if (file.open(QIODevice::WriteOnly | QIODevice::Truncate)) file.write(png.data(), static_cast<qint64>(png.size()));
}

void scheduleSnapshot(const QString& path, int delayMilliseconds) {
  QTimer::singleShot(delayMilliseconds, qApp, [path] {
    writeSnapshot(firstWindow(), path);
    QCoreApplication::quit();
  });
}

}  // namespace verrowin
