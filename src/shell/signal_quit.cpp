// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/signal_quit.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTimer>
#include <csignal>

#include "model/launcher_model.h"
#include "platform/child_process.h"
#include "shell/signal_notifier.h"

namespace verrowin {

SignalQuit::SignalQuit(LauncherModel& model, QObject* parent)
    : QObject(parent), m_model(model), m_signals(new SignalNotifier({SIGTERM, SIGINT, SIGHUP}, this)) {
  connect(m_signals, &SignalNotifier::received, this, &SignalQuit::received);
}

void SignalQuit::received(int number) {
  if (m_signal != 0) return;
  m_signal = number;
  if (!m_model.canCancel()) {
    quit();
    return;
  }
  // The model cannot be left by an observer: this one checks that we are
  // still there.
  QPointer<SignalQuit> self(this);
  m_model.observe([self] {
    if (self && !self->m_model.canCancel()) self->quit();
  });
  QTimer::singleShot(cancelGrace + std::chrono::seconds(1), this, &SignalQuit::quit);
  m_model.cancel();
}

// Ends the loop directly: closing the window would ask first.
void SignalQuit::quit() { QCoreApplication::exit(0); }

void SignalQuit::endByTheSignal() const {
  if (m_signal == 0) return;
  std::signal(m_signal, SIG_DFL);
  std::raise(m_signal);
}

}  // namespace verrowin
