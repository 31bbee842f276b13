// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QSocketNotifier>
#include <QString>
#include <QTimer>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>

#include "shell/local_socket.h"

namespace verrowin {

// What a later start hands the launcher already running: the path it was
// given (empty when none), the desktop's activation token, without which a
// Wayland compositor does not let the window come forward, and the X11
// startup notification's id, which the desktop shows as busy until ended.
struct InstanceRequest {
  QString path;
  QString activationToken;
  QString startupId;
};

// One launcher per support folder: the first to start listens on a local
// socket named after the folder; a later start hands it its request and
// quits. A launcher that died leaves its socket behind, which the next
// start finds unanswered and takes over. Only processes of the same user
// talk: a listener or a client of another user is never answered, and a
// start that cannot hand over runs by itself, leaving the socket alone.
class SingleInstance final : public QObject {
  Q_OBJECT

 public:
  enum class Outcome {
    First,      // this launcher runs, and listens
    HandedOff,  // the running launcher has the request: quit
    Alone       // no hand-off and no socket of its own: this launcher runs all the same
  };
  struct Claim {
    Outcome outcome;
    std::unique_ptr<SingleInstance> instance;  // for First
  };

  static Claim claim(const std::filesystem::path& support, const InstanceRequest& request);

  // The socket of the support folder's launcher: in $XDG_RUNTIME_DIR when
  // it is the user's own and closed to others (in a Flatpak sandbox, in
  // its app/$FLATPAK_ID folder, which the sandbox's instances share), else
  // in a private folder of the user's own under the temporary folder;
  // named after a hash of the folder's absolute path. None when no folder
  // is usable.
  static std::optional<std::filesystem::path> socketPath(const std::filesystem::path& support);

  ~SingleInstance() override;

  // Called on the main thread with each request a later start hands over.
  void onRequest(std::function<void(const InstanceRequest&)> handler) { m_handler = std::move(handler); }

 private:
  explicit SingleInstance(std::unique_ptr<LocalListener> listener, QObject* parent = nullptr);
  void acceptWaiting();
  void serve(QSocketNotifier* watch);
  void drop(QSocketNotifier* watch);
  void acceptAgain();

  std::unique_ptr<LocalListener> m_listener;
  QSocketNotifier m_accepting;
  bool m_paused = false;  // out of descriptors, for a moment
  struct Connection {
    std::unique_ptr<LocalClient> client;
    QTimer* deadline;  // for its whole line
  };
  // Each connection whose request is still coming, by its notifier.
  std::map<QSocketNotifier*, Connection> m_clients;
  std::function<void(const InstanceRequest&)> m_handler;
};

}  // namespace verrowin
