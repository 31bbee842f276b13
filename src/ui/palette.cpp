// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/palette.h"

#include <QPalette>

namespace verrowin {

// Function-local statics: made once, at first use, thread-safely.
const QColor& Palette::hatYellow() {
  static const QColor color = QColor::fromRgbF(0.98f, 0.80f, 0.16f);
  return color;
}

const QColor& Palette::ink() {
  static const QColor color = QColor::fromRgbF(0.10f, 0.12f, 0.22f);
  return color;
}

const QColor& Palette::coatBlue() {
  static const QColor color = QColor::fromRgbF(0.16f, 0.30f, 0.62f);
  return color;
}

const QColor& StandardColors::green() {
  static const QColor color(52, 168, 83);
  return color;
}

const QColor& StandardColors::orange() {
  static const QColor color(242, 140, 0);
  return color;
}

const QColor& StandardColors::red() {
  static const QColor color(217, 48, 37);
  return color;
}

// Lightness runs from 0 to 255, so a white window (255) gets the ink, while one at exactly 128
// still counts as dark and keeps the palette's text colour.
QColor StandardColors::strongText(const QPalette& palette) {
  return palette.color(QPalette::Window).lightness() > 128 ? Palette::ink() : palette.color(QPalette::WindowText);
}

QColor StandardColors::secondaryText(const QPalette& palette) {
  QColor color = palette.color(QPalette::WindowText);
  color.setAlphaF(0.55f);
  return color;
}

QColor StandardColors::separator(const QPalette& palette) {
  QColor color = palette.color(QPalette::WindowText);
  color.setAlphaF(0.13f);
  return color;
}

// The separator's own alpha serves as the share. Black text on a white window gives 1 × 0.87 + 0 ×
// 0.13 = 0.87 per channel, a light grey of about 222.
QColor StandardColors::opaqueSeparator(const QPalette& palette) {
  const QColor line = separator(palette);
  return mixed(palette.color(QPalette::Window), line, line.alphaF());
}

// Mixes red, green and blue separately and ignores both alphas. A share of 0 gives a and 1 gives
// b; it is not clamped, so callers keep it within that range.
QColor mixed(const QColor& a, const QColor& b, qreal share) {
  auto blend = [share](float from, float to) { return static_cast<float>(from * (1 - share) + to * share); };
  return QColor::fromRgbF(blend(a.redF(), b.redF()), blend(a.greenF(), b.greenF()), blend(a.blueF(), b.blueF()));
}

}  // namespace verrowin
