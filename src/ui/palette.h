// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>

class QPalette;

namespace verrowin {

// The launcher's own three colours, opaque sRGB.
struct Palette {
  static const QColor& hatYellow();
  static const QColor& ink();
  static const QColor& coatBlue();
};

// The desktop's standard colours the window uses beside its own.
struct StandardColors {
  static const QColor& green();
  static const QColor& orange();
  static const QColor& red();
  // Dimmed text: the palette's text colour at reduced opacity, so it works
  // on light and dark palettes alike.
  static QColor secondaryText(const QPalette& palette);
  // Text that must be read: the launcher's ink where it stands out from
  // the window, else the palette's own text colour (a dark palette).
  static QColor strongText(const QPalette& palette);
  // The thin lines between rows and under the header.
  static QColor separator(const QPalette& palette);
  // The same line laid over the window colour: opaque, so it is drawn as a
  // plain fill.
  static QColor opaqueSeparator(const QPalette& palette);
};

// The colour `share` of the way from a to b, opaque.
QColor mixed(const QColor& a, const QColor& b, qreal share);

}  // namespace verrowin
