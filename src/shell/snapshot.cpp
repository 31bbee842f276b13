// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/snapshot.h"

#include <QApplication>
#include <QBackingStore>
#include <QImage>
#include <QImageWriter>
#include <QTimer>
#include <QWidget>
#include <cmath>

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

// A window never shown has no painted picture: it is rendered once.
QImage rendered(QWidget* window) {
  QImage picture(devicePixels(window, window->width()), devicePixels(window, window->height()), QImage::Format_RGB32);
  picture.setDevicePixelRatio(window->devicePixelRatioF());
  window->render(&picture);
  return picture;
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
  const QImage* painted = paintedPicture(window);
  // A window is opaque: its alpha would only make the file larger.
  const QImage picture = (painted ? *painted : rendered(window)).convertToFormat(QImage::Format_RGB32);
  QImageWriter writer(path, "png");
  // Qt's PNG quality 80 is zlib's fastest level: a snapshot is taken at
  // start, and a smaller file is worth less than a quicker one.
  writer.setQuality(80);
  writer.write(picture);
}

void scheduleSnapshot(const QString& path, int delayMilliseconds) {
  QTimer::singleShot(delayMilliseconds, qApp, [path] {
    writeSnapshot(firstWindow(), path);
    QCoreApplication::quit();
  });
}

}  // namespace verrowin
