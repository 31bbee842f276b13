// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QTimer>
#include <QWidget>

namespace verrowin {

// A small indeterminate progress spinner: spokes of fading ink that turn
// while the spinner is shown. It keeps no timer running while hidden.
class Spinner final : public QWidget {
  Q_OBJECT

 public:
  static constexpr int side = 16;

  explicit Spinner(QWidget* parent = nullptr);
  // Layouts centre a control by its hint: a fixed size alone gives none.
  QSize sizeHint() const override { return {side, side}; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  QTimer m_timer;
  int m_step = 0;
};

}  // namespace verrowin
