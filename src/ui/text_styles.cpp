// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/text_styles.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

#include "ui/palette.h"

namespace verrowin {
namespace {

QFont systemFont(int pixelSize) {
  QFont font = QApplication::font();
  font.setPixelSize(pixelSize);
  return font;
}

}  // namespace

QFont TextStyles::body() { return systemFont(13); }
QFont TextStyles::callout() { return systemFont(12); }
QFont TextStyles::caption() { return systemFont(10); }
QFont TextStyles::title3() { return systemFont(15); }

void TextStyles::useBodyForTheApplication() {
  // So that every widget is born with it: measured in it from the first,
  // and never sent a font change as it joins the window (a picker would
  // build its pop-up list for that).
  QApplication::setFont(body());
}

QFont TextStyles::serif(int pixelSize, QFont::Weight weight, bool italic) {
  QFont font(QStringLiteral("serif"));
  font.setStyleHint(QFont::Serif);
  font.setPixelSize(pixelSize);
  font.setWeight(weight);
  font.setItalic(italic);
  return font;
}

bool changesTextSize(const QEvent* event) {
  return event->type() == QEvent::FontChange || event->type() == QEvent::ContentsRectChange ||
         event->type() == QEvent::StyleChange;
}

void useSecondaryText(QWidget* widget) {
  QPalette palette = widget->palette();
  palette.setColor(QPalette::WindowText, StandardColors::secondaryText(palette));
  widget->setPalette(palette);
}

}  // namespace verrowin
