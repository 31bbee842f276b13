// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/elided_text.h"

#include <QEvent>
#include <QPainter>
#include <QTextLayout>
#include <algorithm>

namespace verrowin {

// Breaks a text into at most a given number of lines and paints them, cutting what does not fit
// with an ellipsis. ElidedText keeps the lines per width, because layouts ask for heights at
// several widths before one is painted. Size hints, heights and painting all go through
// shownLines, so the space asked for matches what is drawn. A new text or font must empty that
// store, or old lines would show.
QStringList elidedLines(const QString& text, const QFont& font, int width, int maxLines, Qt::TextElideMode mode) {
  QStringList lines;
  if (text.isEmpty()) return lines;
  const QFontMetrics metrics(font);
  QTextLayout layout(text, font);
  QTextOption option;
  option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  layout.setTextOption(option);
  layout.beginLayout();
  for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
    line.setLineWidth(width);
    // With maxLines at 2, the first line is wrapped as usual and the second, when one line is
    // already stored, gets the whole remaining text.
    if (lines.size() == maxLines - 1) {
      // The last line we have takes all the rest, cut to fit.
      lines << metrics.elidedText(text.mid(line.textStart()), mode, width);
      break;
    }
    lines << text.mid(line.textStart(), line.textLength()).trimmed();
  }
  layout.endLayout();
  return lines;
}

ElidedText::ElidedText(int maxLines, Qt::TextElideMode mode, QWidget* parent)
    : QWidget(parent), m_maxLines(maxLines), m_mode(mode) {
  QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  // Without this flag a layout would not ask heightForWidth, and a wrapped second line would get
  // no room.
  policy.setHeightForWidth(true);
  setSizePolicy(policy);
}

void ElidedText::setText(const QString& text) {
  if (text == m_text) return;
  m_text = text;
  m_lines.clear();
  setAccessibleName(text);
  updateGeometry();
  update();
}

const QStringList& ElidedText::shownLines(int width) const {
  if (const auto known = m_lines.constFind(width); known != m_lines.constEnd()) return *known;
  return m_lines[width] = elidedLines(m_text, font(), width, m_maxLines, m_mode);
}

QSize ElidedText::sizeHint() const {
  const QFontMetrics metrics(font());
  // The spare pixel keeps a text that just fits from being wrapped or cut.
  const int width = metrics.horizontalAdvance(m_text) + 1;
  return {width, heightForWidth(width)};
}

QSize ElidedText::minimumSizeHint() const {
  const QFontMetrics metrics(font());
  return {metrics.averageCharWidth() * 8, metrics.height()};
}

int ElidedText::heightForWidth(int width) const {
  // An empty text has no lines but still takes the height of one, so the row does not jump when a
  // text arrives.
  const auto count = std::max<qsizetype>(1, shownLines(width).size());
  const QFontMetrics metrics(font());
  // Two lines with a spacing of 18 and a height of 17 need 18 + 17 = 35.
  return static_cast<int>(count - 1) * metrics.lineSpacing() + metrics.height();
}

void ElidedText::changeEvent(QEvent* event) {
  if (event->type() == QEvent::FontChange) m_lines.clear();
  QWidget::changeEvent(event);
}

void ElidedText::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setPen(palette().color(foregroundRole()));
  const QFontMetrics metrics(font());
  // drawText takes the baseline, so the first line starts one ascent below the top.
  int y = metrics.ascent();
  for (const QString& line : shownLines(width())) {
    painter.drawText(0, y, line);
    y += metrics.lineSpacing();
  }
}

}  // namespace verrowin
