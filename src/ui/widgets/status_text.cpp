// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/widgets/status_text.h"

#include <QEvent>

#include "ui/widgets/elided_text.h"
#include "ui/widgets/plain_tool_tip.h"
#include "ui/widgets/text_styles.h"

namespace verrowin {

StatusText::StatusText(int maxLines, QWidget* parent) : QLabel(parent), m_lines(maxLines, Qt::ElideRight) {
  setTextFormat(Qt::PlainText);
  QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  policy.setHeightForWidth(true);
  setSizePolicy(policy);
}

void StatusText::setFullText(const QString& text, const QString& note) {
  if (!m_lines.setText(text) && note == m_note) return;
  m_note = note;
  // Named after the whole text, not the cut one: one name change for each
  // new status, which screen readers announce.
  setAccessibleName(text);
  fit();
  updateGeometry();
}

QStringList StatusText::shownLines() const { return m_lines.at(width(), font()); }

void StatusText::fit() {
  const QStringList lines = shownLines();
  QLabel::setText(lines.join(u'\n'));
  // The breaks drop white space only; anything else missing was cut.
  auto withoutSpace = [](QString text) { return text.removeIf([](QChar c) { return c.isSpace(); }); };
  const bool cut = withoutSpace(lines.join(QString())) != withoutSpace(fullText());
  QStringList tip;
  if (cut) tip << fullText();
  if (!m_note.isEmpty()) tip << m_note;
  setPlainToolTip(this, tip.join(u'\n'));
}

QSize StatusText::sizeHint() const { return m_lines.natural(font()); }

QSize StatusText::minimumSizeHint() const { return ElidedLines::least(font()); }

int StatusText::heightForWidth(int width) const { return m_lines.heightAt(width, font()); }

void StatusText::resizeEvent(QResizeEvent* event) {
  QLabel::resizeEvent(event);
  fit();
}

void StatusText::changeEvent(QEvent* event) {
  QLabel::changeEvent(event);
  if (changesTextSize(event)) {
    m_lines.forget();
    fit();
  }
}

}  // namespace verrowin
