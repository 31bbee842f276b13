// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/widgets/plain_tool_tip.h"

#include <QTextDocument>
#include <QWidget>

namespace verrowin {

void setPlainToolTip(QWidget* widget, const QString& text) {
  // Only a text Qt would take for markup is escaped, in the form that keeps
  // its lines and spaces as a plain tooltip shows them.
  widget->setToolTip(Qt::mightBeRichText(text) ? Qt::convertFromPlainText(text, Qt::WhiteSpacePre) : text);
  widget->setAccessibleDescription(text);
}

}  // namespace verrowin
