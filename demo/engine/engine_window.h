// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

class QCheckBox;
class QLineEdit;

namespace verrowin::demo {

// The demo engine's one window: the disc it was given, the settings it read,
// and what it writes when the player closes it.
class EngineWindow : public QWidget {
  Q_OBJECT

 public:
  explicit EngineWindow(const QString& disc, QWidget* parent = nullptr);

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  QWidget* discBox(const QString& disc);
  QWidget* settingsBox();
  QWidget* closingBox();

  QLineEdit* m_saveName = nullptr;
  QCheckBox* m_fullscreen = nullptr;
};

}  // namespace verrowin::demo
