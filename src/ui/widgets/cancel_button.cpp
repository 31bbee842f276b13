// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/widgets/cancel_button.h"

#include <QMouseEvent>

namespace verrowin {

CancelButton::CancelButton(QWidget* parent) : QPushButton(tr("Cancel"), parent) {
  m_guard.setSingleShot(true);
  m_guard.setInterval(guardMilliseconds);
}

void CancelButton::showEvent(QShowEvent* event) {
  m_guard.start();
  QPushButton::showEvent(event);
}

void CancelButton::mousePressEvent(QMouseEvent* event) {
  // Taken, so that it goes no further; never pressed, so no release clicks.
  if (guarding()) {
    event->accept();
    return;
  }
  QPushButton::mousePressEvent(event);
}

}  // namespace verrowin
