// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QShortcut>
#include <QWidget>

class QLabel;
class QVBoxLayout;

namespace verrowin {

class LauncherModel;
class LogTail;
class PlayButton;
class StatusLine;

// The bar at the bottom: the status line, or the game's key hint when
// there is none, and the Play button, which Return presses too, with the
// reason under it while it cannot be pressed. Above them, after a failure
// with a log, the log's last lines.
class FooterBar final : public QWidget {
  Q_OBJECT

 public:
  explicit FooterBar(LauncherModel& model, QWidget* parent = nullptr);
  void refresh(bool discIsValid);

  StatusLine* statusLine() const { return m_status; }
  // None before the first failure that has a log.
  LogTail* logTail() const { return m_logTail; }
  PlayButton* playButton() const { return m_play; }
  QLabel* playReason() const { return m_playReason; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QString whyNotPlay(bool discIsValid) const;

  LauncherModel& m_model;
  QVBoxLayout* m_column;
  LogTail* m_logTail = nullptr;
  StatusLine* m_status;
  PlayButton* m_play;
  QLabel* m_playReason;
  QShortcut* m_return;
  QShortcut* m_enter;
};

}  // namespace verrowin
