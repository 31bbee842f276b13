/*
 * Builds a form row with a mark on the left, a title over a detail widget in the middle and
 * controls on the right. The constructor only makes the parts; layOut() places them and gives them
 * their parents. It measures the title's font and the controls' size hints as they are then, so
 * fonts and control texts belong before it, and it adds new holders to the row, so it is for one
 * call. After that, showSpinnerAsMark() swaps mark and spinner in place.
 */
#include "ui/status_row.h"

#include <QGridLayout>
#include <QVBoxLayout>
#include <algorithm>

#include "ui/palette.h"
#include "ui/spinner.h"
#include "ui/symbols.h"
#include "ui/text_styles.h"

namespace verrowin {

StatusRow::StatusRow(QWidget* detail, QWidget* parent)
    : FormRow(parent),
      m_title(new QLabel),
      m_detail(detail),
      m_mark(new SymbolView(Symbol::CircleDotted, StandardColors::secondaryText(palette()), markSide)),
      m_spinner(new Spinner) {
  m_title->setTextFormat(Qt::PlainText);
  // Hidden explicitly, so that showing the row does not show it beside the mark.
  m_spinner->hide();
}

void StatusRow::layOut(std::initializer_list<QWidget*> controls) {
  const int titleHeight = QFontMetrics(m_title->font()).height();
  // The first control sets the line for the whole row: this top margin goes to both the text and
  // the mark. Without controls there is nothing to align with, and it is 0.
  const int offset = controls.size() ? baselineOffset(*controls.begin(), m_title->font()) : 0;

  // The mark and a spinner that stands in for it share one square.
  auto* markBox = new QWidget;
  // The fixed size keeps the text from moving when one takes the other's place.
  markBox->setFixedSize(markSide, markSide);
  auto* markLayout = new QGridLayout(markBox);
  markLayout->setContentsMargins(0, 0, 0, 0);
  markLayout->addWidget(m_mark, 0, 0, Qt::AlignCenter);
  markLayout->addWidget(m_spinner, 0, 0, Qt::AlignCenter);
  markBox->setContentsMargins(0, 0, 0, 0);

  auto* text = new QWidget;
  auto* lines = new QVBoxLayout(text);
  lines->setContentsMargins(0, offset, 0, 0);
  lines->setSpacing(2);
  lines->addWidget(m_title);
  lines->addWidget(m_detail);

  QHBoxLayout* row = content();
  row->setSpacing(10);
  auto* markHolder = new QVBoxLayout;
  // Centres the mark on the title's line: if the title is 4 pixels taller than the mark, the mark
  // starts 2 pixels below the title's top.
  markHolder->setContentsMargins(0, offset + (titleHeight - markSide) / 2, 0, 0);
  markHolder->addWidget(markBox);
  markHolder->addStretch();
  row->addLayout(markHolder);
  row->addWidget(text, 1);
  // Smaller controls (a spinner) are centred on the first control.
  const int firstHeight = controls.size() ? (*controls.begin())->sizeHint().height() : 0;
  // With a first control 24 pixels high, one of 16 gets a top margin of 4; a taller one gets 0,
  // not a negative margin. The stretch keeps them at the top when a long detail makes the row
  // higher.
  for (QWidget* control : controls) {
    auto* holder = new QVBoxLayout;
    holder->setContentsMargins(0, std::max(0, (firstHeight - control->sizeHint().height()) / 2), 0, 0);
    holder->addWidget(control);
    holder->addStretch();
    row->addLayout(holder);
  }
}

void StatusRow::showSpinnerAsMark(bool spinning) {
  m_spinner->setVisible(spinning);
  m_mark->setVisible(!spinning);
}

// Plain text, so that characters such as "<" in the message are shown and not read as markup.
QLabel* StatusRow::detailLabel(const QString& text) {
  auto* label = new QLabel(text);
  label->setTextFormat(Qt::PlainText);
  label->setWordWrap(true);
  label->setFont(TextStyles::caption());
  useSecondaryText(label);
  return label;
}

}  // namespace verrowin
