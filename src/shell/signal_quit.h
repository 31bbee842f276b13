// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>

namespace verrowin {

class LauncherModel;
class SignalNotifier;

// SIGTERM, SIGINT and SIGHUP (a logout, Ctrl+C in the terminal) end the
// launcher as Quit with the work cancelled does: the unpack or build under
// way is cancelled, and the event loop ends once that work has ended, or
// once the cancel's grace and a second more have passed. The game goes on.
class SignalQuit final : public QObject {
  Q_OBJECT

 public:
  explicit SignalQuit(LauncherModel& model, QObject* parent = nullptr);

  // After the event loop: ends the process by the signal that ended the
  // loop, so that whoever sent it sees it obeyed; nothing when none did.
  void endByTheSignal() const;

 private:
  void received(int number);
  void quit();

  LauncherModel& m_model;
  SignalNotifier* m_signals;
  int m_signal = 0;
};

}  // namespace verrowin
