// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/qt_executor.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <thread>

namespace verrowin {

QtExecutor::QtExecutor(QObject* receiver) : m_receiver(receiver) {
  // Emitted on the receiver's own thread before it goes; the lock keeps a
  // post from racing its destruction.
  m_watch = QObject::connect(receiver, &QObject::destroyed, receiver, [this] { detach(); });
}

QtExecutor::~QtExecutor() { QObject::disconnect(m_watch); }

QtExecutor& QtExecutor::forApplication() {
  static QtExecutor* executor = [] {
    auto* made = new QtExecutor(QCoreApplication::instance());
    // Once the event loop has ended nothing would run a task; stop posting
    // before the application object is torn down.
    QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, [made] { made->detach(); });
    return made;
  }();
  return *executor;
}

void QtExecutor::detach() {
  std::lock_guard lock(m_mutex);
  m_receiver = nullptr;
}

std::error_code QtExecutor::runInBackground(std::function<void()> work) {
  try {
    std::thread(std::move(work)).detach();
  } catch (const std::system_error& error) {
    return error.code();
  }
  return {};
}

void QtExecutor::postToMain(std::function<void()> task) {
  std::lock_guard lock(m_mutex);
  if (m_receiver) QMetaObject::invokeMethod(m_receiver, std::move(task), Qt::QueuedConnection);
}

}  // namespace verrowin
