// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/header_band.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QVBoxLayout>

#include "ui/hat_mark.h"
#include "ui/palette.h"
#include "ui/text_line.h"
#include "ui/text_styles.h"

namespace verrowin {
namespace {

// Paints a banner from a logo and three lines of text. The constructor nests one layout in
// another: the text lines stack in m_titleStack, which then sits beside m_logo in a row.
// titleLine() sets a line's font and colour before the layout takes the label over. paintEvent()
// draws the background that shows behind those child widgets.
QLabel* titleLine(const QString& text, const QFont& font, QColor color) {
  auto* label = new TextLine(text);
  label->setFont(font);
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, color);
  label->setPalette(palette);
  return label;
}

}  // namespace

// Both children start without a parent; adding them to the row, the layout of this widget, makes
// the band their owner.
HeaderBand::HeaderBand(QWidget* parent) : QWidget(parent), m_logo(new HatMark), m_titleStack(new QWidget) {
  m_logo->setFixedSize(84, 70);

  auto* lines = new QVBoxLayout(m_titleStack);
  lines->setContentsMargins(0, 0, 0, 0);
  lines->setSpacing(4);
  lines->addWidget(titleLine(tr("Wrenfold"), TextStyles::serif(23, QFont::Bold), Palette::ink()));
  lines->addWidget(titleLine(tr("Overmoor"), TextStyles::serif(17, QFont::DemiBold, true), Palette::coatBlue()));
  QColor tagline = Palette::ink();
  tagline.setAlphaF(0.7f);
  lines->addWidget(
      titleLine(tr("A 1996 adventure, running natively. Bring your own disc."), TextStyles::callout(), tagline));

  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(24, 18, 24, 18);
  row->setSpacing(16);
  row->addWidget(m_logo, 0, Qt::AlignVCenter);
  row->addWidget(m_titleStack, 0, Qt::AlignVCenter);
  row->addStretch();
}

void HeaderBand::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  // From the first row's centre to the last one's, so each end row has
  // its end colour.
  QLinearGradient gradient(0, 0.5, 0, height() - 0.5);
  gradient.setColorAt(0, QColor::fromRgbF(1.00f, 0.90f, 0.52f));
  gradient.setColorAt(1, QColor::fromRgbF(1.00f, 0.96f, 0.80f));
  painter.fillRect(rect(), gradient);
  // Drawn after the gradient, over its bottom row: at a height of 100 that is row 99.
  painter.fillRect(QRect(0, height() - 1, width(), 1), StandardColors::separator(palette()));
}

}  // namespace verrowin
