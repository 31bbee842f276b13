// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QSocketNotifier>
#include <QString>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>

#include "platform/local_socket.h"

namespace verrowin {

// What a later start hands the launcher already running: the path it was
// given (empty when none) and the desktop's activation token, without which
// a Wayland compositor does not let the window come forward.
struct InstanceRequest {
  QString path;
  QString activationToken;
};

// One launcher per support folder: the first to start listens on a local
// socket named after the folder; a later start hands it its request and
// quits. A launcher that died leaves its socket behind, which the next
// start finds unanswered and takes over.
class SingleInstance final : public QObject {
  Q_OBJECT

 public:
  enum class Outcome {
    First,      // this launcher runs, and listens
    HandedOff,  // the running launcher has the request: quit
    Alone,      // no socket could be had: this launcher runs all the same
    Unanswered  // the running launcher took the request but never answered
  };
  struct Claim {
    Outcome outcome;
    std::unique_ptr<SingleInstance> instance;  // for First
  };

  static Claim claim(const std::filesystem::path& support, const InstanceRequest& request);

  // The socket of the support folder's launcher: in $XDG_RUNTIME_DIR, else
  // in a private folder of the user's own under the temporary folder; named
  // after a hash of the folder's absolute path. None when neither is usable.
  static std::optional<std::filesystem::path> socketPath(const std::filesystem::path& support);

  ~SingleInstance() override;

  // Called on the main thread with each request a later start hands over.
  void onRequest(std::function<void(const InstanceRequest&)> handler) { m_handler = std::move(handler); }

 private:
  explicit SingleInstance(std::unique_ptr<LocalListener> listener, QObject* parent = nullptr);
  void acceptWaiting();
  void serve(QSocketNotifier* watch);

  std::unique_ptr<LocalListener> m_listener;
  QSocketNotifier m_accepting;
  // Each connection whose request is still coming, by its notifier.
  std::map<QSocketNotifier*, std::unique_ptr<LocalClient>> m_clients;
  std::function<void(const InstanceRequest&)> m_handler;
};

}  // namespace verrowin
