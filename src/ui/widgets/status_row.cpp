// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/widgets/status_row.h"

#include <QGridLayout>
#include <QVBoxLayout>
#include <algorithm>

#include "ui/widgets/palette.h"
#include "ui/widgets/spinner.h"
#include "ui/widgets/symbols.h"
#include "ui/widgets/text_line.h"
#include "ui/widgets/text_styles.h"
#include "ui/widgets/wrapped_label.h"

namespace verrowin {

// Builds a row from a mark, a title above a detail widget, and trailing controls. The constructor
// only creates the parts; layOut() then arranges them and creates the column of lines, so it has
// to run before addLine(). The spinner and the mark occupy the same place, and a switch shows one
// and hides the other.
StatusRow::StatusRow(QWidget* detail, QWidget* parent)
    : FormRow(parent),
      m_title(new TextLine),
      m_detail(detail),
      m_mark(new SymbolView(Symbol::CircleDotted, StandardColors::secondaryText(palette()), markSide)),
      m_spinner(new Spinner) {
  // An explicit hide lasts when the row itself is shown, so the mark is what appears first.
  m_spinner->hide();
}

// Offsets are measured here, from the title's font and the controls' size hints at this moment, so
// fonts and contents should be set beforehand. Call it once: each call appends new containers to
// the row.
void StatusRow::layOut(const QWidget* baseline, std::initializer_list<QWidget*> controls) {
  const int titleHeight = QFontMetrics(m_title->font()).height();
  const int offset = baselineOffset(baseline, m_title->font());

  // The mark and a spinner that stands in for it share one square.
  auto* markBox = new QWidget;
  markBox->setFixedSize(markSide, markSide);
  auto* markLayout = new QGridLayout(markBox);
  markLayout->setContentsMargins(0, 0, 0, 0);
  markLayout->addWidget(m_mark, 0, 0, Qt::AlignCenter);
  markLayout->addWidget(m_spinner, 0, 0, Qt::AlignCenter);

  auto* text = new QWidget;
  m_lines = new QVBoxLayout(text);
  m_lines->setContentsMargins(0, offset, 0, 0);
  m_lines->setSpacing(2);
  m_lines->addWidget(m_title);
  m_lines->addWidget(m_detail);

  QHBoxLayout* row = content();
  row->setSpacing(10);
  auto* markHolder = new QVBoxLayout;
  // Centres the mark on the title's line: with an offset of 4 and a title 24 high, the top margin
  // is 4 + (24 - 18) / 2 = 7.
  markHolder->setContentsMargins(0, offset + (titleHeight - markSide) / 2, 0, 0);
  markHolder->addWidget(markBox);
  // The stretch keeps the mark at the first line when the text column grows taller.
  markHolder->addStretch();
  row->addLayout(markHolder);
  // The text alone has a stretch factor, so it takes the spare width and pushes the controls to
  // the trailing edge.
  row->addWidget(text, 1);
  // Smaller controls (a spinner) are centred on the one that sets the
  // baseline.
  const int firstHeight = baseline->sizeHint().height();
  for (QWidget* control : controls) {
    auto* holder = new QVBoxLayout;
    // A control 16 high beside a baseline control 32 high starts 8 down; one taller than that
    // starts at the top.
    holder->setContentsMargins(0, std::max(0, (firstHeight - control->sizeHint().height()) / 2), 0, 0);
    holder->addWidget(control);
    holder->addStretch();
    row->addLayout(holder);
  }
}

void StatusRow::addLine(QWidget* line) { m_lines->addWidget(line); }

void StatusRow::showSpinnerAsMark(bool spinning) {
  m_spinner->setVisible(spinning);
  m_mark->setVisible(!spinning);
}

// The label has no parent yet; it gets one when it is placed in a layout.
QLabel* StatusRow::detailLabel(const QString& text) {
  auto* label = new WrappedLabel;
  label->setText(text);
  label->setFont(TextStyles::caption());
  useSecondaryText(label);
  return label;
}

}  // namespace verrowin
