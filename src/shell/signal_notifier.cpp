// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/signal_notifier.h"

#include <fcntl.h>
#include <unistd.h>

#include <QSocketNotifier>
#include <cerrno>

namespace verrowin {
namespace {

// The pipe's write end, for the handler; -1 while no notifier exists.
volatile sig_atomic_t writeEnd = -1;

void onSignal(int number) {
  // The signal may land between a failing call and its check of errno, so the write must not leave
  // its own error there.
  const int saved = errno;
  const auto byte = static_cast<unsigned char>(number);
  // A full pipe already holds a signal the loop has yet to read.
  const ssize_t written = ::write(writeEnd, &byte, 1);
  (void)written;
  errno = saved;
}

}  // namespace

SignalNotifier::SignalNotifier(std::initializer_list<int> numbers, QObject* parent) : QObject(parent) {
  int ends[2];
  // Non-blocking ends keep the handler from stalling on a full pipe and let readPipe stop at an
  // empty one. On failure m_read stays -1 and no handler is installed.
  if (::pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0) return;
  m_read = ends[0];
  // Set before the first sigaction, since a signal may arrive as soon as its handler is in place.
  writeEnd = ends[1];
  m_notifier = new QSocketNotifier(m_read, QSocketNotifier::Read, this);
  connect(m_notifier, &QSocketNotifier::activated, this, &SignalNotifier::readPipe);
  struct sigaction action {};
  action.sa_handler = onSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  for (int number : numbers) {
    struct sigaction previous {};
    if (::sigaction(number, &action, &previous) == 0) m_previous.emplace_back(number, previous);
  }
}

SignalNotifier::~SignalNotifier() {
  // Handlers go back before the pipe closes, so onSignal cannot write to a closed descriptor.
  for (const auto& [number, previous] : m_previous) ::sigaction(number, &previous, nullptr);
  if (m_read < 0) return;
  ::close(writeEnd);
  writeEnd = -1;
  ::close(m_read);
}

void SignalNotifier::readPipe() {
  unsigned char numbers[16];
  for (;;) {
    const ssize_t got = ::read(m_read, numbers, sizeof numbers);
    if (got < 0 && errno == EINTR) continue;
    // An empty pipe gives -1 with EAGAIN, the usual way out.
    if (got <= 0) return;
    for (ssize_t at = 0; at < got; ++at) emit received(numbers[at]);
  }
}

}  // namespace verrowin
