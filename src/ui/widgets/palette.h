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
  // A form section's panel: half-way from the window to the text fields'
  // colour, a step lighter than the window on light and dark palettes.
  static QColor panel(const QPalette& palette);
  // For controls on a panel under a style that draws their borders from
  // the window colour (Fusion, a shade darker): a window colour whose
  // shade stands out from the panel at 3:1 or more.
  static QColor windowOnPanel(const QPalette& palette);
};

// The WCAG contrast ratio of two opaque colours, 1 to 21.
double contrastRatio(const QColor& a, const QColor& b);

// The colour `share` of the way from a to b, opaque.
QColor mixed(const QColor& a, const QColor& b, qreal share);

}  // namespace verrowin
