// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <csignal>
#include <initializer_list>
#include <vector>

class QSocketNotifier;

namespace verrowin {

// Turns the given signals into `received` on the main thread's event loop.
// The handler only writes the signal's number into a pipe that the loop
// watches. One at a time in a process; its end gives the signals their
// earlier handlers back.
class SignalNotifier final : public QObject {
  Q_OBJECT

 public:
  SignalNotifier(std::initializer_list<int> numbers, QObject* parent = nullptr);
  ~SignalNotifier() override;
  SignalNotifier(const SignalNotifier&) = delete;
  SignalNotifier& operator=(const SignalNotifier&) = delete;

 signals:
  void received(int number);

 private:
  void readPipe();

  int m_read = -1;
  QSocketNotifier* m_notifier = nullptr;
  std::vector<std::pair<int, struct sigaction>> m_previous;
};

}  // namespace verrowin
