// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QIcon>
#include <QWidget>

class QPainter;

namespace verrowin {

// The seven small symbols of the window, drawn as vectors so they stay crisp
// at any pixel density.
enum class Symbol {
  CheckmarkCircleFill,
  OpticalDisc,
  CircleDotted,
  HammerCircleFill,
  BookClosedFill,
  PlayFill,
  ExclamationmarkCircleFill
};

// Draws the symbol into the square that fits the rectangle, tinted.
void paintSymbol(QPainter& painter, Symbol symbol, const QRectF& rect, const QColor& color);

// The symbol as an icon (for buttons); dimmed when its button is disabled.
QIcon symbolIcon(Symbol symbol, const QColor& color);

// The symbol as a fixed-size widget whose symbol and tint can change.
class SymbolView final : public QWidget {
  Q_OBJECT

 public:
  SymbolView(Symbol symbol, const QColor& color, int side, QWidget* parent = nullptr);
  void setSymbol(Symbol symbol, const QColor& color);
  Symbol symbol() const { return m_symbol; }
  const QColor& color() const { return m_color; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  Symbol m_symbol;
  QColor m_color;
};

}  // namespace verrowin
