// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/widgets/symbols.h"

#include <QIconEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPolygonF>
#include <cmath>
#include <functional>
#include <numbers>

namespace verrowin {
namespace {

// Every symbol is drawn in a unit square scaled to its layer. Cut-outs
// clear the layer where they lie, so the background shows through them
// (path subtraction would flatten the curves into polygons).
void cutOut(QPainter& painter, const std::function<void()>& draw) {
  painter.save();
  // This mode removes what is already on the layer in proportion to the alpha drawn. Only opacity
  // counts, so callers draw in opaque black, and the shape to be cut must be painted first.
  painter.setCompositionMode(QPainter::CompositionMode_DestinationOut);
  draw();
  // Also undoes any pen, brush or rotation set inside draw().
  painter.restore();
}

void disc(QPainter& painter, const QColor& color) {
  painter.setPen(Qt::NoPen);
  painter.setBrush(color);
  painter.drawEllipse(QRectF(0.03, 0.03, 0.94, 0.94));
}

void checkmarkCircleFill(QPainter& painter, const QColor& color) {
  disc(painter, color);
  cutOut(painter, [&] {
    painter.setPen(QPen(Qt::black, 0.11, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawPolyline(QPolygonF({QPointF(0.29, 0.52), QPointF(0.44, 0.67), QPointF(0.72, 0.36)}));
  });
}

void opticalDisc(QPainter& painter, const QColor& color) {
  // Pen widths are in unit-square terms too. The stroke straddles the ellipse, so the rim reaches
  // 0.06 - 0.0375 = 0.0225 from the edge.
  painter.setPen(QPen(color, 0.075));
  painter.setBrush(Qt::NoBrush);
  painter.drawEllipse(QRectF(0.06, 0.06, 0.88, 0.88));
  painter.drawEllipse(QRectF(0.36, 0.36, 0.28, 0.28));
  // The sheen of the disc's surface.
  painter.setPen(QPen(color, 0.06, Qt::SolidLine, Qt::RoundCap));
  // Qt counts arc angles in sixteenths of a degree, counterclockwise from three o'clock: this one
  // spans 100 to 160 degrees, the next 280 to 340, directly opposite.
  painter.drawArc(QRectF(0.2, 0.2, 0.6, 0.6), 100 * 16, 60 * 16);
  painter.drawArc(QRectF(0.2, 0.2, 0.6, 0.6), 280 * 16, 60 * 16);
}

void circleDotted(QPainter& painter, const QColor& color) {
  constexpr int dots = 12;
  painter.setPen(Qt::NoPen);
  painter.setBrush(color);
  for (int i = 0; i < dots; ++i) {
    const double angle = 2 * std::numbers::pi * i / dots;
    // The dots sit 30 degrees apart and reach 0.42 + 0.055 = 0.475 from the centre, just inside
    // the square's half side of 0.5.
    painter.drawEllipse(QPointF(0.5 + 0.42 * std::cos(angle), 0.5 + 0.42 * std::sin(angle)), 0.055, 0.055);
  }
}

void hammerCircleFill(QPainter& painter, const QColor& color) {
  disc(painter, color);
  cutOut(painter, [&] {
    // Head and handle, drawn upright, then turned to lean like a hammer at work.
    painter.translate(0.5, 0.5);
    // The translations around it make the turn go about the square's centre instead of its corner.
    // With y pointing down, a negative angle turns counterclockwise.
    painter.rotate(-40);
    painter.translate(-0.5, -0.5);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    painter.drawRoundedRect(QRectF(0.30, 0.24, 0.40, 0.15), 0.03, 0.03);
    // The handle starts at 0.34, above the head's lower edge at 0.39, so the two cuts join without
    // a gap.
    painter.drawRoundedRect(QRectF(0.455, 0.34, 0.09, 0.42), 0.04, 0.04);
  });
}

void bookClosedFill(QPainter& painter, const QColor& color) {
  painter.setPen(Qt::NoPen);
  painter.setBrush(color);
  painter.drawRoundedRect(QRectF(0.18, 0.06, 0.64, 0.88), 0.1, 0.1);
  // A stripe as high as the cover, cut near its left edge, sets the spine apart.
  cutOut(painter, [&] { painter.fillRect(QRectF(0.30, 0.06, 0.055, 0.88), Qt::black); });
}

void playFill(QPainter& painter, const QColor& color) {
  QPainterPath triangle;
  triangle.moveTo(0.22, 0.10);
  triangle.lineTo(0.88, 0.50);
  triangle.lineTo(0.22, 0.90);
  triangle.closeSubpath();
  // Rounded corners, as the symbol set draws its triangles.
  painter.setPen(QPen(color, 0.1, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  // Filling and stroking together widen the triangle by half the pen, 0.05, so it spans 0.17 to
  // 0.93 across.
  painter.setBrush(color);
  painter.drawPath(triangle);
}

void exclamationmarkCircleFill(QPainter& painter, const QColor& color) {
  disc(painter, color);
  cutOut(painter, [&] {
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    painter.drawRoundedRect(QRectF(0.445, 0.20, 0.11, 0.40), 0.055, 0.055);
    // The dot's top is at 0.67 and the bar ends at 0.60, which leaves a bridge of the disc between
    // them.
    painter.drawEllipse(QPointF(0.5, 0.74), 0.07, 0.07);
  });
}

// Lets a QIcon draw the symbol afresh for each requested size and density instead of scaling a
// stored bitmap. It holds nothing but the symbol and its colour.
class SymbolIconEngine final : public QIconEngine {
 public:
  SymbolIconEngine(Symbol symbol, QColor color) : m_symbol(symbol), m_color(color) {}

  void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State) override {
    QColor color = m_color;
    // Multiplies the colour's own opacity, so one at 0.5 drops to 0.2. Only the local copy
    // changes.
    if (mode == QIcon::Disabled) color.setAlphaF(color.alphaF() * 0.4f);
    paintSymbol(*painter, m_symbol, rect, color);
  }

  QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    return scaledPixmap(size, mode, state, 1.0);
  }

  QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override {
    // The size is taken as logical: 13 by 13 at scale 2 makes 26 by 26 pixels, and with the ratio
    // set below, painting still uses 13 by 13 coordinates.
    QPixmap pixmap(size * scale);
    pixmap.setDevicePixelRatio(scale);
    // A new pixmap's contents are undefined, so it has to be cleared before anything is painted
    // over it.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    paint(&painter, QRect(QPoint(), size), mode, state);
    return pixmap;
  }

  QIconEngine* clone() const override { return new SymbolIconEngine(m_symbol, m_color); }

 private:
  Symbol m_symbol;
  QColor m_color;
};

}  // namespace

// Paints into the largest square centred in the rectangle, so the symbol keeps its proportions.
// The shape is first drawn on a transparent layer and then laid over whatever the painter already
// holds.
void paintSymbol(QPainter& painter, Symbol symbol, const QRectF& rect, const QColor& color) {
  const qreal side = std::min(rect.width(), rect.height());
  const qreal scale = painter.device()->devicePixelRatioF();
  // Rounded up so the layer is never coarser than the device: a side of 18 at a ratio of 1.25 is
  // 22.5, giving 23 pixels.
  const int pixels = static_cast<int>(std::ceil(side * scale));
  // An empty rectangle would make a null image that cannot be painted on.
  if (pixels <= 0) return;
  // Drawn on a layer of its own at the device's density, so cut-outs clear
  // the symbol only.
  QImage layer(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
  layer.fill(Qt::transparent);
  {
    // The inner scope ends this painter before the layer is used as an image.
    QPainter canvas(&layer);
    canvas.setRenderHint(QPainter::Antialiasing);
    // From here 1.0 is the full side of the layer, the unit the drawing functions work in.
    canvas.scale(pixels, pixels);
    switch (symbol) {
      case Symbol::CheckmarkCircleFill:
        checkmarkCircleFill(canvas, color);
        break;
      case Symbol::OpticalDisc:
        opticalDisc(canvas, color);
        break;
      case Symbol::CircleDotted:
        circleDotted(canvas, color);
        break;
      case Symbol::HammerCircleFill:
        hammerCircleFill(canvas, color);
        break;
      case Symbol::BookClosedFill:
        bookClosedFill(canvas, color);
        break;
      case Symbol::PlayFill:
        playFill(canvas, color);
        break;
      case Symbol::ExclamationmarkCircleFill:
        exclamationmarkCircleFill(canvas, color);
        break;
    }
  }
  // A rectangle 40 wide and 18 high gets a square of 18 starting 11 from its left. The target is
  // given in logical units, so the layer's extra pixels are scaled to fit.
  painter.drawImage(QRectF(rect.center() - QPointF(side / 2, side / 2), QSizeF(side, side)), layer);
}

// The QIcon takes ownership of the engine.
QIcon symbolIcon(Symbol symbol, const QColor& color) { return QIcon(new SymbolIconEngine(symbol, color)); }

SymbolView::SymbolView(Symbol symbol, const QColor& color, int side, QWidget* parent)
    : QWidget(parent), m_symbol(symbol), m_color(color) {
  setFixedSize(side, side);
}

void SymbolView::setSymbol(Symbol symbol, const QColor& color) {
  // Setting the same state again causes no repaint.
  if (symbol == m_symbol && color == m_color) return;
  m_symbol = symbol;
  m_color = color;
  update();
}

void SymbolView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  paintSymbol(painter, m_symbol, rect(), m_color);
}

}  // namespace verrowin
