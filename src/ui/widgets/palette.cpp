// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/widgets/palette.h"

#include <QPalette>
#include <algorithm>
#include <cmath>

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

// A window lighter than the middle of the 0 to 255 lightness scale counts as light; exactly 128
// still takes the palette's own text colour.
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

// mixed() ignores the alpha of its inputs, so the line's opacity is passed on as the share. Black
// text on a white window gives channels of about 0.87, the look of the translucent line without
// blending.
QColor StandardColors::opaqueSeparator(const QPalette& palette) {
  const QColor line = separator(palette);
  return mixed(palette.color(QPalette::Window), line, line.alphaF());
}

QColor StandardColors::panel(const QPalette& palette) {
  return mixed(palette.color(QPalette::Window), palette.color(QPalette::Base), 0.5);
}

QColor StandardColors::windowOnPanel(const QPalette& palette) {
  // The share of the way from the window colour to black (light panels) or
  // white (dark ones), found in steps: a handful of ratios, once per palette.
  // Fusion draws a check box's border a little lighter than the others.
  constexpr double wanted = 3.2;  // a margin over 3:1 for antialiased borders
  const QColor panelColor = panel(palette);
  const QColor window = palette.color(QPalette::Window);
  // Shifting away from the panel's own lightness is what raises the contrast: towards black on a
  // light panel, towards white on a dark one.
  const QColor far = panelColor.lightness() > 128 ? QColor(Qt::black) : QColor(Qt::white);
  QColor shifted = window;
  // Takes the worse of the two borders derived from a window colour, the base divided by 1.4 in
  // brightness and that border raised by a tenth, so both have to pass.
  auto weakest = [&panelColor](const QColor& base) {
    const QColor border = base.darker(140);
    return std::min(contrastRatio(border, panelColor), contrastRatio(border.lighter(110), panelColor));
  };
  // Each step mixes from the unshifted window, so step 5 lies a quarter of the way and errors do
  // not add up. The condition runs before the first mix, so a window that already passes is
  // returned unchanged; if no step passes, the result is black or white itself.
  for (int step = 1; step <= 20 && weakest(shifted) < wanted; ++step) shifted = mixed(window, far, step / 20.0);
  return shifted;
}

// The lighter colour goes on top, so the order of the arguments does not matter. The 0.05 keeps
// black from dividing by zero: white on black is 1.05 / 0.05 = 21. Alpha is not looked at.
double contrastRatio(const QColor& a, const QColor& b) {
  auto luminance = [](const QColor& color) {
    auto channel = [](float value) {
      return value <= 0.04045f ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(color.redF()) + 0.7152 * channel(color.greenF()) + 0.0722 * channel(color.blueF());
  };
  const double first = luminance(a);
  const double second = luminance(b);
  return (std::max(first, second) + 0.05) / (std::min(first, second) + 0.05);
}

// Blends the coded sRGB channels directly: 0.8 to 0.4 at a share of 0.25 gives 0.7. The share is
// not clamped, so callers keep it within 0 to 1.
QColor mixed(const QColor& a, const QColor& b, qreal share) {
  auto blend = [share](float from, float to) { return static_cast<float>(from * (1 - share) + to * share); };
  return QColor::fromRgbF(blend(a.redF(), b.redF()), blend(a.greenF(), b.greenF()), blend(a.blueF(), b.blueF()));
}

}  // namespace verrowin
