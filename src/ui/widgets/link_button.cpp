// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/widgets/link_button.h"

#include <QPainter>
#include <algorithm>

namespace verrowin {

// Draws its text alone as a button of fixed size, which the Tab key can focus but a click does
// not.
LinkButton::LinkButton(const QString& text, QWidget* parent) : QAbstractButton(parent) {
  setText(text);
  setCursor(Qt::PointingHandCursor);
  setFocusPolicy(Qt::TabFocus);
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QSize LinkButton::sizeHint() const {
  const QFontMetrics metrics(font());
  // Text 60 wide and 16 high gives a button of 66 by 24.
  return {metrics.horizontalAdvance(text()) + 2 * margin, std::max(leastHeight, metrics.height())};
}

void LinkButton::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  QColor color = palette().color(QPalette::Link);
  // The darker text is the only sign that the button is pressed.
  if (isDown()) color = color.darker(130);
  painter.setPen(color);
  painter.drawText(rect().adjusted(margin, 0, -margin, 0), Qt::AlignRight | Qt::AlignVCenter, text());
}

}  // namespace verrowin
