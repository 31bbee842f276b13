// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/play_button.h"

#include "ui/palette.h"
#include "ui/symbols.h"
#include "ui/text_styles.h"

namespace verrowin {
namespace {

// Added on both sides by sizeHint(), so each counts twice there.
constexpr int paddingX = 18;
constexpr int paddingY = 4;

}  // namespace

PlayButton::PlayButton(QWidget* parent) : QPushButton(parent) {
  QFont font = TextStyles::title3();
  font.setWeight(QFont::DemiBold);
  setFont(font);
  setIcon(symbolIcon(Symbol::PlayFill, Palette::ink()));
  setIconSize(QSize(13, 13));
  setDefault(true);

  // A copy is changed and set once at the end. Setting a role without a group sets it for all
  // groups, so the Disabled colours must come after the plain ones, which would overwrite them.
  QPalette tinted = palette();
  tinted.setColor(QPalette::Button, Palette::hatYellow());
  tinted.setColor(QPalette::ButtonText, Palette::ink());
  QColor dimmed = Palette::ink();
  dimmed.setAlphaF(0.4f);
  tinted.setColor(QPalette::Disabled, QPalette::ButtonText, dimmed);
  // Disabled, the fill fades towards the window, so it does not look ready.
  const QColor window = tinted.color(QPalette::Window);
  const QColor& yellow = Palette::hatYellow();
  // Each channel is the mean of the two colours: 1.0 in the yellow and 0.5 in the window give
  // 0.75.
  tinted.setColor(QPalette::Disabled, QPalette::Button,
                  QColor::fromRgbF((yellow.redF() + window.redF()) / 2, (yellow.greenF() + window.greenF()) / 2,
                                   (yellow.blueF() + window.blueF()) / 2));
  setPalette(tinted);
}

// Grows the style's own hint by 36 pixels in width and 8 in height.
QSize PlayButton::sizeHint() const { return QPushButton::sizeHint() + QSize(2 * paddingX, 2 * paddingY); }

}  // namespace verrowin
