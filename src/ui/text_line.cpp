// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/text_line.h"

#include "ui/text_styles.h"

namespace verrowin {

TextLine::TextLine(const QString& text, QWidget* parent) : QLabel(text, parent) { setTextFormat(Qt::PlainText); }

QSize TextLine::sizeHint() const {
  if (!m_size.isValid() || m_measured != text()) {
    // As QLabel measures a line without margin or indent: the text's box
    // in its horizontal alignment, within the contents margins.
    const int flags = static_cast<int>(alignment() & ~(Qt::AlignVCenter | Qt::AlignHCenter));
    const QRect box = fontMetrics().boundingRect(0, 0, 2000, 2000, flags, text());
    const QMargins margins = contentsMargins();
    m_size = (box.size() + QSize(margins.left() + margins.right(), margins.top() + margins.bottom()))
                 .expandedTo(minimumSize());
    m_measured = text();
  }
  return m_size;
}

void TextLine::changeEvent(QEvent* event) {
  if (changesTextSize(event)) m_size = QSize();
  QLabel::changeEvent(event);
}

}  // namespace verrowin
