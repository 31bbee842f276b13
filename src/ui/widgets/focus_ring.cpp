// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/widgets/focus_ring.h"

#include <QApplication>
#include <QPainter>

namespace verrowin {

// Moves the frame to whichever widget of the window gains the focus, takes it off when the focus
// goes elsewhere, and paints only while the window is marked as navigated by keyboard.
FocusRing::FocusRing(QWidget* window) : QFocusFrame(window) {
  connect(qApp, &QApplication::focusChanged, this,
          [this, window](QWidget*, QWidget* now) { setWidget(now && now->window() == window ? now : nullptr); });
}

void FocusRing::paintEvent(QPaintEvent*) {
  const QWidget* target = widget();
  if (!target || !target->window()->testAttribute(Qt::WA_KeyboardFocusChange)) return;
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(palette().color(QPalette::Active, QPalette::Highlight), width));
  painter.setBrush(Qt::NoBrush);
  // The pen is centred on its path: a width of 2 needs an inset of 1 to stay inside the frame.
  const qreal inset = width / 2.0;
  painter.drawRoundedRect(QRectF(rect()).adjusted(inset, inset, -inset, -inset), 4, 4);
}

}  // namespace verrowin
