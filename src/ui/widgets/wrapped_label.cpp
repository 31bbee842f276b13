// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/widgets/wrapped_label.h"

#include "ui/widgets/text_styles.h"

namespace verrowin {

// Remembers the heights QLabel computes, keyed by width, and forgets them once the text differs
// from the measured one.
WrappedLabel::WrappedLabel(QWidget* parent) : QLabel(parent) {
  setTextFormat(Qt::PlainText);
  setWordWrap(true);
}

int WrappedLabel::heightForWidth(int width) const {
  if (m_measured != text()) {
    m_heights.clear();
    m_measured = text();
  }
  if (const auto known = m_heights.constFind(width); known != m_heights.constEnd()) return *known;
  return m_heights[width] = QLabel::heightForWidth(width);
}

void WrappedLabel::changeEvent(QEvent* event) {
  // Cleared before QLabel handles the event, so a height asked for meanwhile is measured anew.
  if (changesTextSize(event)) m_heights.clear();
  QLabel::changeEvent(event);
}

}  // namespace verrowin
