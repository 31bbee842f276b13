// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/widgets/play_button.h"

#include <QEvent>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <cmath>

#include "ui/widgets/palette.h"
#include "ui/widgets/symbols.h"
#include "ui/widgets/text_styles.h"

namespace verrowin {
namespace {

constexpr int paddingX = 18;
constexpr int paddingY = 4;
// Inside the style's outline, which keeps its shape and its focus colour.
constexpr qreal fillInset = 2;

// How light a colour looks (relative luminance, 0 to 1).
qreal luminance(const QColor& color) {
  auto linear = [](qreal c) { return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
  return 0.2126 * linear(color.redF()) + 0.7152 * linear(color.greenF()) + 0.0722 * linear(color.blueF());
}

// Disabled, the fill fades half-way into the window, so it does not look
// ready. Its label takes whichever of ink and the window's text stands out
// more on it (on a dark desktop the faded fill is dark), a little dimmed.
QPalette tinted(QPalette palette) {
  palette.setColor(QPalette::Button, Palette::hatYellow());
  palette.setColor(QPalette::ButtonText, Palette::ink());
  const QColor faded = mixed(Palette::hatYellow(), palette.color(QPalette::Window), 0.5);
  const QColor text = palette.color(QPalette::WindowText);
  const qreal fill = luminance(faded);
  const qreal inkContrast = (fill + 0.05) / (luminance(Palette::ink()) + 0.05);
  const qreal textContrast = (luminance(text) + 0.05) / (fill + 0.05);
  palette.setColor(QPalette::Disabled, QPalette::Button, faded);
  palette.setColor(QPalette::Disabled, QPalette::ButtonText,
                   mixed(inkContrast >= textContrast ? Palette::ink() : text, faded, 0.25));
  return palette;
}

}  // namespace

PlayButton::PlayButton(QWidget* parent) : QPushButton(parent) {
  QFont font = TextStyles::title3();
  font.setWeight(QFont::DemiBold);
  setFont(font);
  setIcon(symbolIcon(Symbol::PlayFill, Palette::ink()));
  setIconSize(QSize(13, 13));
  setDefault(true);
  setPalette(tinted(palette()));
}

QSize PlayButton::sizeHint() const { return QPushButton::sizeHint() + QSize(2 * paddingX, 2 * paddingY); }

void PlayButton::changeEvent(QEvent* event) {
  // A new desktop palette: the disabled colours follow its window colour.
  if (event->type() == QEvent::PaletteChange && !m_tinting) {
    m_tinting = true;
    setPalette(tinted(palette()));
    m_tinting = false;
  }
  QPushButton::changeEvent(event);
}

// The style's button, its own gradient covered by the hat's yellow: the
// style would pale and shade a tint, and a filled button here is yellow.
void PlayButton::paintEvent(QPaintEvent*) {
  QStylePainter painter(this);
  QStyleOptionButton option;
  initStyleOption(&option);
  painter.drawControl(QStyle::CE_PushButtonBevel, option);
  QColor fill = palette().color(QPalette::Button);
  if (isDown()) fill = fill.darker(112);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  painter.setBrush(fill);
  painter.drawRoundedRect(QRectF(rect()).adjusted(fillInset, fillInset, -fillInset, -fillInset), 1, 1);
  painter.drawControl(QStyle::CE_PushButtonLabel, option);
}

}  // namespace verrowin
