// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFocusFrame>

namespace verrowin {

// A ring in the palette's highlight colour around the control of a window
// that has the keyboard focus. The style's own mark is a faint line that is
// hard to find on a form. As the style does, it shows once the user moves
// the focus with the keyboard.
class FocusRing final : public QFocusFrame {
  Q_OBJECT

 public:
  static constexpr int width = 2;

  // Follows the focus within the window.
  explicit FocusRing(QWidget* window);

 protected:
  void paintEvent(QPaintEvent* event) override;
};

}  // namespace verrowin
