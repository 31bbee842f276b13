// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPushButton>

namespace verrowin {

// The big filled button that starts the game: the style's own button,
// filled with the hat's yellow, its label in ink with room around it.
class PlayButton final : public QPushButton {
  Q_OBJECT

 public:
  explicit PlayButton(QWidget* parent = nullptr);
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }

 protected:
  void changeEvent(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  bool m_tinting = false;
};

}  // namespace verrowin
