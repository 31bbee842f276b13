// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/snapshot.h"

#include <QApplication>
#include <QBackingStore>
#include <QImage>
#include <QImageWriter>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>

#include "model/launcher_model.h"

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

// Nothing more is on its way for the picture: the engine check of a disc
// has answered, an unpack has written bytes, a build has logged a line.
bool settled(const LauncherModel& model) {
  if (model.discIsValid() && !model.engineMatches()) return false;
  if (model.busy()) return model.progress().bytesDone.value_or(0) > 0;
  if (model.building()) return !model.progress().latestLine.empty();
  return true;
}

// Once the first window is on the screen: a state reached at the start
// may come before the window's first paint.
void whenShown(const std::function<void()>& then) {
  const QWidget* window = firstWindow();
  if (window && window->windowHandle() && !window->windowHandle()->isExposed()) {
    QTimer::singleShot(20, qApp, [then] { whenShown(then); });
    return;
  }
  then();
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

void scheduleSnapshotAt(LauncherModel& model, const QString& path, const QString& status) {
  auto done = std::make_shared<bool>(false);
  auto finish = [path, done](bool picture) {
    if (*done) return;
    *done = true;
    if (picture) {
      // The layouts the state's last change asked for, before the picture.
      QCoreApplication::sendPostedEvents();
      writeSnapshot(firstWindow(), path);
    }
    QCoreApplication::quit();
  };
  auto look = [&model, wanted = status.toStdString(), finish] {
    if (model.status().starts_with(wanted) && settled(model))
      QTimer::singleShot(0, qApp, [finish] { whenShown([finish] { finish(true); }); });
  };
  model.observe(look);
  // The state may be there before the model changes again.
  QTimer::singleShot(0, qApp, look);
  QTimer::singleShot(60'000, qApp, [finish] { finish(false); });
}

}  // namespace verrowin
