// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

class QLabel;

namespace verrowin {

class HatMark;

// The band at the top of the window: the logo and the title lines on a
// warm gradient, a hairline along its bottom edge.
class HeaderBand final : public QWidget {
  Q_OBJECT

 public:
  explicit HeaderBand(QWidget* parent = nullptr);
  HatMark* logo() const { return m_logo; }
  QWidget* titleStack() const { return m_titleStack; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  HatMark* m_logo;
  QWidget* m_titleStack;
};

}  // namespace verrowin
