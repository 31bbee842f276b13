// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QSizeF>
#include <QWidget>

class QPainter;

namespace verrowin {

// Draws the hat logo into a canvas of the given size, origin at the top
// left. x follows the width and y the height; line widths and the corner
// radius follow the width alone, so the drawing stretches with its frame.
void paintHatMark(QPainter& painter, QSizeF size);

// The logo as a widget: transparent around the drawing, drawn afresh at
// every paint, hidden from assistive technologies.
class HatMark final : public QWidget {
  Q_OBJECT

 public:
  explicit HatMark(QWidget* parent = nullptr);

 protected:
  void paintEvent(QPaintEvent* event) override;
};

}  // namespace verrowin
