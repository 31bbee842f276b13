// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/widgets/hat_mark.h"

#include <QPainter>
#include <QPainterPath>

#include "ui/widgets/palette.h"

namespace verrowin {

// Paints the logo from back to front with shapes given as fractions of the canvas: strokes, brim,
// crown, then the band across the crown. Each later shape covers part of the earlier ones, so the
// order of the steps belongs to the drawing.
void paintHatMark(QPainter& painter, QSizeF size) {
  const qreal w = size.width();
  const qreal h = size.height();
  auto box = [w, h](qreal x, qreal y, qreal width, qreal height) {
    // On a canvas of 84 by 70, the brim's box starts at 3.36, 32.2 and measures 77.28 by 16.8.
    return QRectF(x * w, y * h, width * w, height * h);
  };
  const QPen edge(Palette::ink(), 0.03 * w, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);

  // The painter belongs to the caller, so its state is put back at the end.
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);

  // The trailing strokes start inside the brim, which then hides their tops.
  QPainterPath strokes;
  strokes.moveTo(0.70 * w, 0.50 * h);
  strokes.lineTo(0.93 * w, 0.80 * h);
  strokes.moveTo(0.66 * w, 0.52 * h);
  strokes.lineTo(0.80 * w, 0.90 * h);
  painter.strokePath(strokes, QPen(Palette::ink(), 0.055 * w, Qt::SolidLine, Qt::RoundCap, Qt::MiterJoin));

  QPainterPath brim;
  brim.addEllipse(box(0.04, 0.46, 0.92, 0.24));
  painter.fillPath(brim, Palette::hatYellow());
  painter.strokePath(brim, edge);

  // Circular corners stand in for continuous ones, which QPainter lacks.
  QPainterPath crown;
  crown.addRoundedRect(box(0.27, 0.20, 0.46, 0.38), 0.10 * w, 0.10 * w);
  painter.fillPath(crown, Palette::hatYellow());
  painter.strokePath(crown, edge);

  // As wide as the crown's box, and drawn last so that it lies over the crown's outline.
  painter.fillRect(box(0.27, 0.44, 0.46, 0.09), Palette::ink());
  painter.restore();
}

HatMark::HatMark(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_TranslucentBackground); }

void HatMark::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  paintHatMark(painter, size());
}

}  // namespace verrowin
