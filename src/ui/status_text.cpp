// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/status_text.h"

#include <QEvent>
#include <algorithm>

#include "ui/elided_text.h"
#include "ui/text_styles.h"

namespace verrowin {

StatusText::StatusText(int maxLines, QWidget* parent) : QLabel(parent), m_maxLines(maxLines) {
  setTextFormat(Qt::PlainText);
  QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  // Layouts ask heightForWidth() only of widgets whose policy says so; without this, a second line
  // would get no room.
  policy.setHeightForWidth(true);
  setSizePolicy(policy);
}

void StatusText::setFullText(const QString& text, const QString& note) {
  if (text == m_full && note == m_note) return;
  // The cached lines depend on the text and the font, not on the note, so a new note alone keeps
  // them.
  if (text != m_full) m_lines.clear();
  m_full = text;
  m_note = note;
  // Named after the whole text, not the cut one: one name change for each
  // new status, which screen readers announce.
  setAccessibleName(text);
  fit();
  // The size hints come from the full text, so the layout must ask for them again.
  updateGeometry();
}

// Layouts ask for the height at several widths, so the lines are kept for each width until the
// text or font changes.
QStringList StatusText::linesAt(int width) const {
  if (const auto known = m_lines.constFind(width); known != m_lines.constEnd()) return *known;
  return m_lines[width] = elidedLines(m_full, font(), width, m_maxLines, Qt::ElideRight);
}

QStringList StatusText::shownLines() const { return linesAt(width()); }

// Only the cut lines go to QLabel; m_full keeps the whole text, which the tooltip offers when
// something was cut, followed by the note if there is one.
void StatusText::fit() {
  const QStringList lines = linesAt(width());
  QLabel::setText(lines.join(u'\n'));
  // The breaks drop white space only; anything else missing was cut.
  auto withoutSpace = [](QString text) { return text.removeIf([](QChar c) { return c.isSpace(); }); };
  const bool cut = withoutSpace(lines.join(QString())) != withoutSpace(m_full);
  QStringList tip;
  if (cut) tip << m_full;
  if (!m_note.isEmpty()) tip << m_note;
  setToolTip(tip.join(u'\n'));
}

// Asks for room for the whole text on one line; the layout may give less.
QSize StatusText::sizeHint() const {
  const int width = fontMetrics().horizontalAdvance(m_full) + 1;
  return {width, heightForWidth(width)};
}

// Small on purpose: a long status is wrapped and cut rather than holding the window wide.
QSize StatusText::minimumSizeHint() const { return {fontMetrics().averageCharWidth() * 8, fontMetrics().height()}; }

// Two lines with a spacing of 16 and a font height of 15 need 16 + 15 = 31 pixels. An empty text
// counts as one line, so the height does not collapse.
int StatusText::heightForWidth(int width) const {
  const auto count = std::max<qsizetype>(1, linesAt(width).size());
  return static_cast<int>(count - 1) * fontMetrics().lineSpacing() + fontMetrics().height();
}

void StatusText::resizeEvent(QResizeEvent* event) {
  QLabel::resizeEvent(event);
  fit();
}

void StatusText::changeEvent(QEvent* event) {
  QLabel::changeEvent(event);
  if (changesTextSize(event)) {
    // Lines measured in the old font or style are wrong at every width, so they go before fit()
    // reads them.
    m_lines.clear();
    fit();
  }
}

}  // namespace verrowin
