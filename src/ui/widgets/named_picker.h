// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QComboBox>

namespace verrowin {

// A combo box that a screen reader names by its accessible name (its
// row's label) and whose value is the choice shown. Qt's own combo box
// gives the choice as its name on Linux, so a reader would announce
// "Smooth" with nothing saying what is smooth.
class NamedPicker final : public QComboBox {
  Q_OBJECT

 public:
  explicit NamedPicker(QWidget* parent = nullptr);
};

}  // namespace verrowin
