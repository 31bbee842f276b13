// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/widgets/text_line.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOption>
#include <QTextLine>
#include <algorithm>
#include <cmath>

#include "ui/widgets/text_styles.h"

namespace verrowin {

TextLine::TextLine(const QString& text, QWidget* parent) : QLabel(text, parent) { setTextFormat(Qt::PlainText); }

bool TextLine::drawsAsMeasured() const {
  const QString& shown = text();
  const bool plain = !shown.isEmpty() && !shown.isRightToLeft() &&
                     std::none_of(shown.begin(), shown.end(), [](QChar c) { return c < u' ' || c == u'&'; });
  const Qt::Alignment horizontal = QStyle::visualAlignment(Qt::LeftToRight, alignment()) &
                                   (Qt::AlignLeft | Qt::AlignRight | Qt::AlignHCenter | Qt::AlignJustify);
  return plain && horizontal == Qt::AlignLeft && indent() <= 0 && margin() == 0 && frameWidth() == 0 &&
         style()->name().compare(u"fusion", Qt::CaseInsensitive) == 0;
}

QSize TextLine::sizeHint() const {
  if (!m_size.isValid() || m_measured != text()) {
    m_measured = text();
    QSize box;
    if (drawsAsMeasured()) {
      // Laid out as QPainter lays out a label's line (a line as wide as
      // need be, trailing spaces kept) and kept for the paint; the box is
      // the one QFontMetrics::boundingRect gives for it.
      m_layout.setText(m_measured);
      m_layout.setFont(font());
      QTextOption option;
      option.setTextDirection(Qt::LeftToRight);
      option.setFlags(QTextOption::IncludeTrailingSpaces);
      m_layout.setTextOption(option);
      m_layout.setCacheEnabled(true);
      m_layout.beginLayout();
      QTextLine line = m_layout.createLine();
      line.setLineWidth(0x01000000);
      line.setPosition(QPointF(0, 0));
      m_layout.endLayout();
      box = QSize(static_cast<int>(std::ceil(line.naturalTextWidth())),
                  static_cast<int>(std::ceil(line.ascent() + line.descent())));
    } else {
      // As QLabel measures a line without margin or indent: the text's box
      // in its horizontal alignment.
      m_layout.clearLayout();
      const int flags = static_cast<int>(alignment() & ~(Qt::AlignVCenter | Qt::AlignHCenter));
      box = fontMetrics().boundingRect(0, 0, 2000, 2000, flags, m_measured).size();
    }
    const QMargins margins = contentsMargins();
    m_size =
        (box + QSize(margins.left() + margins.right(), margins.top() + margins.bottom())).expandedTo(minimumSize());
  }
  return m_size;
}

void TextLine::paintEvent(QPaintEvent* event) {
  sizeHint();
  if (m_layout.lineCount() != 1) {
    QLabel::paintEvent(event);
    return;
  }
  // Where QPainter::drawText(rect, flags, text) puts the line QLabel asks
  // for, in the colour the Fusion style gives it.
  const QTextLine line = m_layout.lineAt(0);
  const QRectF room = contentsRect();
  const qreal height = line.ascent() + line.descent();
  qreal top = 0;
  if (alignment() & Qt::AlignBottom)
    top = room.height() - height;
  else if (alignment() & Qt::AlignVCenter)
    top = (room.height() - height) / 2;
  QPainter painter(this);
  QStyleOption option;
  option.initFrom(this);
  painter.setPen(QPen(option.palette.brush(foregroundRole()), painter.pen().widthF()));
  if (!room.contains(QRectF(room.x(), room.y() + top, line.naturalTextWidth(), height)))
    painter.setClipRect(room, Qt::IntersectClip);
  line.draw(&painter, QPointF(room.x(), room.y() + top));
}

void TextLine::changeEvent(QEvent* event) {
  if (changesTextSize(event)) m_size = QSize();
  QLabel::changeEvent(event);
}

}  // namespace verrowin
