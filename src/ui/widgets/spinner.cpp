// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/widgets/spinner.h"

#include <QPainter>

#include "ui/widgets/palette.h"

namespace verrowin {
namespace {

// Draws a ring of spokes and makes it turn by moving the darkest one on at each timer tick. The
// tick only advances the step and asks for a repaint; painting derives each spoke's opacity from
// its distance behind that step. Showing and hiding the widget start and stop the timer, and the
// step is kept in between.
constexpr int spokes = 12;

}  // namespace

Spinner::Spinner(QWidget* parent) : QWidget(parent) {
  setFixedSize(side, side);
  // 1000 / 12 is 83 ms, so a full turn takes about a second.
  m_timer.setInterval(1000 / spokes);
  connect(&m_timer, &QTimer::timeout, this, [this] {
    m_step = (m_step + 1) % spokes;
    update();
  });
}

void Spinner::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.translate(width() / 2.0, height() / 2.0);
  const qreal radius = std::min(width(), height()) / 2.0;
  const QColor base = palette().color(QPalette::WindowText);
  for (int i = 0; i < spokes; ++i) {
    // The leading spoke is darkest; the ones behind it fade out.
    const int age = (m_step - i + spokes) % spokes;
    QColor color = base;
    // The opacity runs from 0.85 at age 0 to 0.25 at age 11. At step 0, spoke 1 has age 11 and is
    // the faintest.
    color.setAlphaF(0.85f - 0.6f * age / (spokes - 1));
    painter.save();
    painter.rotate(360.0 * i / spokes);
    painter.setPen(QPen(color, radius * 0.2, Qt::SolidLine, Qt::RoundCap));
    // Up is negative y, so spoke 0 points to twelve o'clock. The round cap adds 0.1 of the radius,
    // ending at 0.98, inside the widget.
    painter.drawLine(QPointF(0, -radius * 0.45), QPointF(0, -radius * 0.88));
    painter.restore();
  }
}

void Spinner::showEvent(QShowEvent*) { m_timer.start(); }
void Spinner::hideEvent(QHideEvent*) { m_timer.stop(); }

}  // namespace verrowin
