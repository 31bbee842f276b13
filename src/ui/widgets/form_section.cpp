// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/widgets/form_section.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QStyle>
#include <algorithm>

#include "ui/widgets/palette.h"
#include "ui/widgets/text_line.h"
#include "ui/widgets/text_styles.h"
#include "ui/widgets/wrapped_label.h"

namespace verrowin {
namespace {

// At the 13-pixel desktop; TextStyles::scaled gives them at the one in use.
constexpr int cornerRadius = 8;
constexpr int rowHeight = 34;

// Under Fusion a control's border is a shade of the window colour, which
// on a panel lighter than the window may all but vanish.
void keepBordersVisible(QWidget* row, const QPalette& panel) {
  // Only the window colour of its own: the rest follows the window's.
  QPalette own;
  // Under any other style the palette stays without colours of its own, and setting it takes away
  // the colour an earlier pass under Fusion left on the row.
  if (row->style()->name() == QLatin1String("fusion"))
    own.setColor(QPalette::Window, StandardColors::windowOnPanel(panel));
  row->setPalette(own);
}

}  // namespace

FormGroup::FormGroup(QWidget* parent) : QWidget(parent), m_rows(new QVBoxLayout(this)) {
  m_rows->setContentsMargins(0, 0, 0, 0);
  m_rows->setSpacing(0);
}

void FormGroup::addRow(QWidget* row) {
  m_rows->addWidget(row);
  // The colour is worked out from the group's palette and stored on the row, so it does not follow
  // later changes by itself; changeEvent works it out again.
  keepBordersVisible(row, palette());
  update();
}

void FormGroup::changeEvent(QEvent* event) {
  if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange)
    for (int i = 0; i < m_rows->count(); ++i)
      if (QWidget* row = m_rows->itemAt(i)->widget()) keepBordersVisible(row, palette());
  QWidget::changeEvent(event);
}

// The index must be from 0 to rowCount() - 1: outside that range itemAt gives null, which is
// dereferenced here.
QWidget* FormGroup::row(int index) const { return m_rows->itemAt(index)->widget(); }

void FormGroup::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const QColor fill = StandardColors::panel(palette());
  const QColor edge = StandardColors::opaqueSeparator(palette());
  const int r = TextStyles::scaled(cornerRadius);

  // The straight middle as plain fills, the rounded ends as small paths:
  // one antialiased path over the whole panel would be rasterised line by
  // line, on helper threads, at every paint.
  painter.fillRect(QRect(0, r, width(), height() - 2 * r), edge);
  // One pixel narrower on each side than the fill before it, which leaves the edge colour as the
  // two side lines.
  painter.fillRect(QRect(1, r, width() - 2, height() - 2 * r), fill);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(edge, 1));
  painter.setBrush(fill);
  // The half-pixel offset puts the one-pixel pen on whole pixels. With r at 8 the cap is 18 high,
  // so its far side lies at 18.5, outside the 8 rows the clip lets through.
  const QRectF cap(0.5, 0.5, width() - 1.0, 2.0 * r + 2);
  painter.setClipRect(QRect(0, 0, width(), r));
  painter.drawRoundedRect(cap, r, r);
  painter.setClipRect(QRect(0, height() - r, width(), r));
  // Puts the cap's lower edge on the centre of the last pixel row: at a height of 100 and r of 8
  // it moves down by 81 and ends at 99.5.
  painter.drawRoundedRect(cap.translated(0, height() - 1.0 - cap.height()), r, r);
  painter.setClipping(false);

  painter.setRenderHint(QPainter::Antialiasing, false);
  bool first = true;
  const int inset = TextStyles::scaled(FormRow::padding);
  for (int i = 0; i < m_rows->count(); ++i) {
    const QWidget* widget = m_rows->itemAt(i)->widget();
    // isHidden() tells whether the row itself was hidden, whatever its parents' state. Hidden rows
    // do not count as first: with rows A, B and C and A hidden, the only hairline is the one above
    // C.
    if (!widget || widget->isHidden()) continue;
    if (!first) painter.fillRect(QRect(inset, widget->y(), width() - 2 * inset, 1), edge);
    first = false;
  }
}

FormRow::FormRow(QWidget* parent) : QWidget(parent), m_content(new QHBoxLayout(this)) {
  const int inset = TextStyles::scaled(FormRow::padding);
  m_content->setContentsMargins(inset, TextStyles::scaled(4), inset, TextStyles::scaled(4));
  setMinimumHeight(TextStyles::scaled(rowHeight));
}

FormRow* FormRow::labelled(const QString& label, QWidget* control) {
  auto* row = new FormRow;
  auto* text = new TextLine(label);
  text->setBuddy(control);
  control->setAccessibleName(label);
  row->content()->addWidget(text);
  row->content()->addStretch();
  row->content()->addWidget(control);
  row->m_label = text;
  // Null for a control that is not a button, such as a combo box; clicks on the label then do
  // nothing to it.
  row->m_control = qobject_cast<QAbstractButton*>(control);
  return row;
}

// The label is read only after the control is known to be there, as labelled() sets both and a row
// built directly has neither. The point is in the row's coordinates, like the label's geometry.
QAbstractButton* FormRow::labelTarget(QPoint at) const {
  return m_control && m_control->isEnabled() && m_label->geometry().contains(at) ? m_control : nullptr;
}

// A plain label takes no clicks: they come to its row.
void FormRow::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && labelTarget(event->position().toPoint())) {
    // Ends the press here; the base class would pass it on to the parent widget.
    event->accept();
    return;
  }
  QWidget::mousePressEvent(event);
}

void FormRow::mouseReleaseEvent(QMouseEvent* event) {
  // Looked up afresh, because the pointer may have moved since the press: when it is let go
  // outside the label, nothing is clicked.
  QAbstractButton* target = event->button() == Qt::LeftButton ? labelTarget(event->position().toPoint()) : nullptr;
  if (!target) {
    QWidget::mouseReleaseEvent(event);
    return;
  }
  target->click();
  event->accept();
}

int FormRow::baselineOffset(const QWidget* control, const QFont& text) {
  const QFontMetrics controlText(control->font());
  // Takes the control's text as centred in its preferred height. For a height of 24 and a font 16
  // high with an ascent of 12, the baseline is at 4 + 12 = 16; text with an ascent of 10 then
  // needs a margin of 6.
  const int controlBaseline = (control->sizeHint().height() - controlText.height()) / 2 + controlText.ascent();
  // Text with an ascent larger than the control's baseline gets no margin rather than a negative
  // one.
  return std::max(0, controlBaseline - QFontMetrics(text).ascent());
}

FormSection::FormSection(const QString& header, QWidget* parent) : FormSection(headerLabel(header), parent) {}

// The header must not be null, and adding it to the layout makes the section its parent and so its
// owner. The constructor that takes a string comes through here too.
FormSection::FormSection(QWidget* header, QWidget* parent) : QWidget(parent), m_header(header), m_group(new FormGroup) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(TextStyles::scaled(6));
  // The header's text starts where the rows' content does.
  header->setContentsMargins(TextStyles::scaled(FormRow::padding), 0, TextStyles::scaled(FormRow::padding), 0);
  layout->addWidget(header);
  layout->addWidget(m_group);
}

void FormSection::setFooter(const QString& text) {
  // Made at the first call, so a section without a note has no empty label or extra spacing below
  // its panel, and footer() is null until then. Later calls only replace the text.
  if (!m_footer) {
    m_footer = new WrappedLabel;
    m_footer->setAlignment(Qt::AlignLeading | Qt::AlignTop);
    m_footer->setFont(TextStyles::callout());
    m_footer->setContentsMargins(TextStyles::scaled(FormRow::padding), 0, TextStyles::scaled(FormRow::padding), 0);
    useSecondaryText(m_footer);
    layout()->addWidget(m_footer);
  }
  m_footer->setText(text);
}

QLabel* FormSection::headerLabel(const QString& text) {
  auto* label = new TextLine(text);
  QFont font = TextStyles::body();
  font.setWeight(QFont::DemiBold);
  label->setFont(font);
  return label;
}

}  // namespace verrowin
