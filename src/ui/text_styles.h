// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFont>

class QEvent;
class QWidget;

namespace verrowin {

// The text styles of the window, by pixel size: one logical pixel stands
// for one point of the desktop the layout was drawn for.
struct TextStyles {
  static QFont body();     // 13
  static QFont callout();  // 12
  static QFont caption();  // 10
  static QFont title3();   // 15
  // The serif face of the system, for the title lines.
  static QFont serif(int pixelSize, QFont::Weight weight, bool italic = false);

  // Makes the body style the application's font, before any widget is made.
  static void useBodyForTheApplication();
};

// Whether the change may alter the size a text was measured at, beyond the
// text itself: its font, contents margins or style.
bool changesTextSize(const QEvent* event);

// Dims a label's text to the secondary colour.
void useSecondaryText(QWidget* widget);

}  // namespace verrowin
