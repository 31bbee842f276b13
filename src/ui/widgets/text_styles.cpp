// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/widgets/text_styles.h"

#include <QApplication>
#include <QEvent>
#include <QFontInfo>
#include <QScreen>
#include <QWidget>
#include <algorithm>
#include <cmath>

#include "ui/widgets/palette.h"

namespace verrowin {
namespace {

constexpr double designedTextPixels = 13;
double scale = 1;

QFont sized(QFont font, int pixelSize) {
  font.setPixelSize(TextStyles::scaled(pixelSize));
  return font;
}

QFont systemFont(int pixelSize) { return sized(QApplication::font(), pixelSize); }

// The family fontconfig gives for "serif", once known (looked up ahead, or
// resolved by Qt at the first serif text). Qt looks an alias up anew (a
// sort of every installed font) for each style it is asked in; a real
// family name it finds at once.
QString& serifFamily() {
  static QString family;
  return family;
}

}  // namespace

QFont TextStyles::body() { return systemFont(13); }
QFont TextStyles::callout() { return systemFont(12); }
QFont TextStyles::caption() { return systemFont(10); }
QFont TextStyles::title3() { return systemFont(15); }

double TextStyles::scaleFor(const QFont& desktopFont) {
  double pixels = desktopFont.pixelSize();
  if (pixels <= 0) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    pixels = desktopFont.pointSizeF() * (screen ? screen->logicalDotsPerInchY() : 96.0) / 72.0;
  }
  return std::max(1.0, pixels / designedTextPixels);
}

int TextStyles::scaled(int pixels) { return static_cast<int>(std::lround(pixels * scale)); }

void TextStyles::useBodyForTheApplication(const QHash<QString, QString>& genericFamilies) {
  QFont desktop = QApplication::font();
  scale = scaleFor(desktop);
  if (const QString serif = genericFamilies.value(QStringLiteral("serif")); !serif.isEmpty()) serifFamily() = serif;
  if (const QString family = genericFamilies.value(desktop.family()); !family.isEmpty()) desktop.setFamily(family);
  // So that every widget is born with it: measured in it from the first,
  // and never sent a font change as it joins the window (a picker would
  // build its pop-up list for that).
  QApplication::setFont(sized(desktop, 13));
}

QFont TextStyles::serif(int pixelSize, QFont::Weight weight, bool italic) {
  QString& family = serifFamily();
  QFont font(family.isEmpty() ? QStringLiteral("serif") : family);
  font.setStyleHint(QFont::Serif);
  font.setPixelSize(scaled(pixelSize));
  font.setWeight(weight);
  font.setItalic(italic);
  // Resolving loads this font, which the window shows anyway.
  if (family.isEmpty()) family = QFontInfo(font).family();
  return font;
}

bool changesTextSize(const QEvent* event) {
  return event->type() == QEvent::FontChange || event->type() == QEvent::ContentsRectChange ||
         event->type() == QEvent::StyleChange;
}

void useTextColor(QWidget* widget, const QColor& color) {
  QPalette palette = widget->palette();
  palette.setColor(QPalette::WindowText, color);
  widget->setPalette(palette);
}

void useSecondaryText(QWidget* widget) { useTextColor(widget, StandardColors::secondaryText(widget->palette())); }

}  // namespace verrowin
