// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

class QWidget;

namespace verrowin {

// Gives the widget a tooltip that shows `text` as it is. Qt renders a
// tooltip that looks like markup as rich text, so a path or a name holding
// "<b>" or "<img …>" goes in escaped. Screen readers, which read a tooltip
// as the widget's description, are given the text itself.
void setPlainToolTip(QWidget* widget, const QString& text);

}  // namespace verrowin
