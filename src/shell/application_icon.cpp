// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/application_icon.h"

#include <QIconEngine>
#include <QPainter>
#include <algorithm>
#include <vector>

#include "shell/window_icon_pixels.h"

namespace verrowin {
namespace {

// Makes a picture only when one is asked for: a platform without window
// icons (Wayland, offscreen) never shows one.
class IconPictures final : public QIconEngine {
 public:
  // In device pixels (QIcon scales the size before it asks): the smallest
  // picture that covers it, or the largest; Qt's own engine scales that
  // and gives it the look of the mode. Each picture is made once: under X
  // the window asks for every size twice, as it is made and as it is shown.
  QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    const int wanted = std::max(size.width(), size.height());
    const auto fit = std::find_if(windowIconPictures.begin(), windowIconPictures.end(),
                                  [wanted](WindowIconPicture picture) { return picture.side >= wanted; });
    const auto at = static_cast<std::size_t>((fit == windowIconPictures.end() ? windowIconPictures.end() - 1 : fit) -
                                             windowIconPictures.begin());
    if (m_pixmaps[at].isNull()) {
      const WindowIconPicture& picture = windowIconPictures[at];
      m_pixmaps[at] = QPixmap::fromImage(
          QImage(reinterpret_cast<const uchar*>(picture.pixels), picture.side, picture.side, QImage::Format_ARGB32));
    }
    return QIcon(m_pixmaps[at]).pixmap(size, 1.0, mode, state);
  }

  void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
    painter->drawPixmap(rect, pixmap(rect.size() * painter->device()->devicePixelRatio(), mode, state));
  }

  QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override {
    QList<QSize> all;
    for (const WindowIconPicture& picture : windowIconPictures) all.append(QSize(picture.side, picture.side));
    return all;
  }

  QIconEngine* clone() const override { return new IconPictures(*this); }

 private:
  std::vector<QPixmap> m_pixmaps = std::vector<QPixmap>(windowIconPictures.size());
};

}  // namespace

QIcon applicationIcon() { return QIcon(new IconPictures); }

}  // namespace verrowin
