// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/application_icon.h"

#include <QIconEngine>
#include <QPainter>
#include <algorithm>
#include <array>

namespace verrowin {
namespace {

// The sizes embedded (src/shell/CMakeLists.txt): enough for a title bar and
// a task switcher.
constexpr std::array<int, 5> sides = {16, 24, 32, 48, 64};

// Reads a picture only when one is asked for: QIcon::addFile decodes every
// file at once, a third of a million pixels that a platform without window
// icons (Wayland, offscreen) never shows.
class IconFiles final : public QIconEngine {
 public:
  // In device pixels (QIcon scales the size before it asks): the smallest
  // picture that covers it, or the largest; Qt's own engine scales that
  // and gives it the look of the mode. Each picture is read once: under X
  // the window asks for every size twice, as it is made and as it is shown.
  QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    const int wanted = std::max(size.width(), size.height());
    const auto fit = std::find_if(sides.begin(), sides.end(), [wanted](int side) { return side >= wanted; });
    const auto at = static_cast<std::size_t>((fit == sides.end() ? sides.end() - 1 : fit) - sides.begin());
    if (m_pictures[at].isNull()) m_pictures[at] = QPixmap(QStringLiteral(":/icons/%1.png").arg(sides[at]));
    return QIcon(m_pictures[at]).pixmap(size, 1.0, mode, state);
  }

  void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
    painter->drawPixmap(rect, pixmap(rect.size() * painter->device()->devicePixelRatio(), mode, state));
  }

  QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override {
    QList<QSize> all;
    for (int side : sides) all.append(QSize(side, side));
    return all;
  }

  QIconEngine* clone() const override { return new IconFiles(*this); }

 private:
  std::array<QPixmap, sides.size()> m_pictures;
};

}  // namespace

QIcon applicationIcon() { return QIcon(new IconFiles); }

}  // namespace verrowin
