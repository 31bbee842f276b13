// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAbstractButton>

namespace verrowin {

// A button drawn as a link: its text in the palette's link colour, no
// border. It takes keyboard focus like any button, and is a target at
// least 24 pixels tall, however small its text.
class LinkButton final : public QAbstractButton {
  Q_OBJECT

 public:
  static constexpr int leastHeight = 24;
  // Between the text and each side: room for the focus ring.
  static constexpr int margin = 3;

  explicit LinkButton(const QString& text, QWidget* parent = nullptr);
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
};

}  // namespace verrowin
