// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QShortcut>
#include <QWidget>

namespace verrowin {

class ElidedText;
class LauncherModel;
class PlayButton;

// The bar at the bottom: the status line, or the game's key hint when
// there is none, and the Play button, which Return presses too.
class FooterBar final : public QWidget {
  Q_OBJECT

 public:
  explicit FooterBar(LauncherModel& model, QWidget* parent = nullptr);
  void refresh(bool discIsValid);

  ElidedText* statusLine() const { return m_status; }
  PlayButton* playButton() const { return m_play; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  LauncherModel& m_model;
  ElidedText* m_status;
  PlayButton* m_play;
  QShortcut* m_return;
  QShortcut* m_enter;
};

}  // namespace verrowin
