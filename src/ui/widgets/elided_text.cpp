// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/widgets/elided_text.h"

#include <QEvent>
#include <QPainter>
#include <QTextLayout>
#include <algorithm>

namespace verrowin {

// Breaks text into a bounded number of lines with QTextLayout and keeps each result by width, so
// that sizing and painting read the same lines. ElidedText passes its own font to an ElidedLines
// for its size hints, its height for a width and its painting. The stored lines are keyed by width
// alone, so a change of text or font has to empty them: setText does it for the text, changeEvent
// for the font.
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
    // With a maxLines of 3 this holds once two lines are stored, and the third takes everything
    // from its own start onwards.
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

bool ElidedLines::setText(const QString& text) {
  if (text == m_text) return false;
  m_text = text;
  m_lines.clear();
  return true;
}

const QStringList& ElidedLines::at(int width, const QFont& font) const {
  // The font is not part of the key: callers pass the same font until forget() is called, or they
  // get lines measured with the earlier one.
  if (const auto known = m_lines.constFind(width); known != m_lines.constEnd()) return *known;
  // The reference points into the hash, so it is good only until another width is added or the
  // lines are cleared.
  return m_lines[width] = elidedLines(m_text, font, width, m_maxLines, m_mode);
}

int ElidedLines::heightAt(int width, const QFont& font) const {
  // Empty text has no lines but still gets the height of one. Three lines take two line spacings
  // plus one font height.
  const auto count = std::max<qsizetype>(1, at(width, font).size());
  const QFontMetrics metrics(font);
  return static_cast<int>(count - 1) * metrics.lineSpacing() + metrics.height();
}

QSize ElidedLines::natural(const QFont& font) const {
  const int width = QFontMetrics(font).horizontalAdvance(m_text) + 1;
  return {width, heightAt(width, font)};
}

QSize ElidedLines::least(const QFont& font) {
  const QFontMetrics metrics(font);
  return {metrics.averageCharWidth() * 8, metrics.height()};
}

ElidedText::ElidedText(int maxLines, Qt::TextElideMode mode, QWidget* parent)
    : QWidget(parent), m_lines(maxLines, mode) {
  QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  policy.setHeightForWidth(true);
  setSizePolicy(policy);
}

void ElidedText::setText(const QString& text) {
  if (!m_lines.setText(text)) return;
  setAccessibleName(text);
  updateGeometry();
  update();
}

const QStringList& ElidedText::shownLines(int width) const { return m_lines.at(width, font()); }

QSize ElidedText::sizeHint() const { return m_lines.natural(font()); }

QSize ElidedText::minimumSizeHint() const { return ElidedLines::least(font()); }

int ElidedText::heightForWidth(int width) const { return m_lines.heightAt(width, font()); }

void ElidedText::changeEvent(QEvent* event) {
  // Dropped before the base class handles the change and asks for new geometry, so the new sizes
  // are measured with the new font.
  if (event->type() == QEvent::FontChange) m_lines.forget();
  QWidget::changeEvent(event);
}

void ElidedText::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setPen(palette().color(foregroundRole()));
  const QFontMetrics metrics(font());
  // drawText takes the baseline, not the top, so the first line starts one ascent down.
  int y = metrics.ascent();
  for (const QString& line : shownLines(width())) {
    painter.drawText(0, y, line);
    y += metrics.lineSpacing();
  }
}

}  // namespace verrowin
