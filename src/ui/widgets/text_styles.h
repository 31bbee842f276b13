// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFont>
#include <QHash>
#include <QString>

class QEvent;
class QColor;
class QWidget;

namespace verrowin {

// The text styles of the window, by pixel size: one logical pixel stands
// for one point of the desktop the layout was drawn for, whose text was
// 13 pixels. A desktop of larger text scales every size in proportion.
struct TextStyles {
  static QFont body();     // 13
  static QFont callout();  // 12
  static QFont caption();  // 10
  static QFont title3();   // 15
  // The serif face of the system, for the title lines.
  static QFont serif(int pixelSize, QFont::Weight weight, bool italic = false);

  // The scale a desktop font asks for: its size in pixels (a point size at
  // the screen's logical resolution) against 13, never below 1.
  static double scaleFor(const QFont& desktopFont);
  // A length of the 13-pixel desktop at the scale in use.
  static int scaled(int pixels);

  // Takes the scale from the application's font as the desktop gave it,
  // then makes the body style the application's font, before any widget
  // is made. A generic family name ("serif", or the desktop font's) found
  // among the families given is replaced by the installed family there:
  // the one Qt would settle on, looked up ahead.
  static void useBodyForTheApplication(const QHash<QString, QString>& genericFamilies = {});
};

// Whether the change may alter the size a text was measured at, beyond the
// text itself: its font, contents margins or style.
bool changesTextSize(const QEvent* event);

// Gives a label's text the colour.
void useTextColor(QWidget* widget, const QColor& color);
// Dims a label's text to the secondary colour.
void useSecondaryText(QWidget* widget);

}  // namespace verrowin
