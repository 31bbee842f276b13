#include "ui/text_styles.h"

#include <QApplication>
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

QFont TextStyles::serif(int pixelSize, QFont::Weight weight, bool italic) {
  QFont font(QStringLiteral("serif"));
  font.setStyleHint(QFont::Serif);
  font.setPixelSize(pixelSize);
  font.setWeight(weight);
  font.setItalic(italic);
  return font;
}

void useSecondaryText(QWidget* widget) {
  QPalette palette = widget->palette();
  palette.setColor(QPalette::WindowText, StandardColors::secondaryText(palette));
  widget->setPalette(palette);
}

}  // namespace verrowin
