// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/single_instance.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocalServer>
#include <QLocalSocket>

#include "platform/environment.h"
#include "ui/path_text.h"

namespace verrowin {
namespace {

namespace fs = std::filesystem;

constexpr int answerMilliseconds = 10000;
constexpr char answered[] = "ok\n";

// Ours alone: a folder we own that nobody else may enter.
bool isPrivateFolder(const fs::path& folder) {
  struct stat info {};
  return ::lstat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == ::getuid() &&
         (info.st_mode & 077) == 0;
}

std::optional<fs::path> runtimeFolder() {
  if (std::optional<std::string> runtime = environmentValue("XDG_RUNTIME_DIR"); runtime && runtime->starts_with('/')) {
    std::error_code error;
    if (fs::is_directory(*runtime, error)) return fs::path(*runtime);
  }
  const fs::path own = toPath(QDir::tempPath()) / ("verrowin-launcher-" + std::to_string(::getuid()));
  ::mkdir(own.c_str(), 0700);
  if (!isPrivateFolder(own)) return std::nullopt;
  return own;
}

// Held while a start decides between handing off and listening, so two
// launchers started at once never both listen, nor take each other's
// socket for a stale one.
class StartLock {
 public:
  explicit StartLock(const fs::path& path)
      : m_fd(::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600)) {
    while (m_fd >= 0 && ::flock(m_fd, LOCK_EX) != 0) {
      if (errno != EINTR) {
        ::close(m_fd);
        m_fd = -1;
      }
    }
  }
  ~StartLock() {
    if (m_fd >= 0) ::close(m_fd);
  }
  StartLock(const StartLock&) = delete;
  StartLock& operator=(const StartLock&) = delete;
  bool held() const { return m_fd >= 0; }

 private:
  int m_fd;
};

QByteArray encoded(const InstanceRequest& request) {
  QJsonObject object{{QStringLiteral("path"), request.path},
                     {QStringLiteral("activationToken"), request.activationToken}};
  return QJsonDocument(object).toJson(QJsonDocument::Compact) + '\n';
}

InstanceRequest decoded(const QByteArray& line) {
  const QJsonObject object = QJsonDocument::fromJson(line).object();
  return {object.value(QStringLiteral("path")).toString(), object.value(QStringLiteral("activationToken")).toString()};
}

bool handOff(QLocalSocket& socket, const InstanceRequest& request) {
  socket.write(encoded(request));
  if (!socket.waitForBytesWritten(answerMilliseconds)) return false;
  QByteArray reply;
  while (!reply.endsWith('\n') && socket.waitForReadyRead(answerMilliseconds)) reply += socket.readAll();
  return reply == answered;
}

}  // namespace

std::optional<fs::path> SingleInstance::socketPath(const fs::path& support) {
  std::optional<fs::path> folder = runtimeFolder();
  if (!folder) return std::nullopt;
  std::error_code error;
  fs::path absolute = fs::weakly_canonical(fs::absolute(support), error);
  if (error) absolute = fs::absolute(support).lexically_normal();
  const QByteArray hash =
      QCryptographicHash::hash(QByteArray::fromStdString(absolute.string()), QCryptographicHash::Sha256).toHex();
  return *folder / ("verrowin-launcher-" + hash.left(16).toStdString());
}

SingleInstance::Claim SingleInstance::claim(const fs::path& support, const InstanceRequest& request) {
  std::optional<fs::path> socket = socketPath(support);
  if (!socket) return {Outcome::Alone, nullptr};
  StartLock lock(fs::path(*socket) += ".lock");
  if (!lock.held()) return {Outcome::Alone, nullptr};

  const QString name = fromPath(*socket);
  QLocalSocket running;
  running.connectToServer(name);
  if (running.waitForConnected(answerMilliseconds))
    return {handOff(running, request) ? Outcome::HandedOff : Outcome::Unanswered, nullptr};

  // Nobody answers: a socket left here belongs to a launcher that died.
  QLocalServer::removeServer(name);
  auto* server = new QLocalServer;
  server->setSocketOptions(QLocalServer::UserAccessOption);
  if (!server->listen(name)) {
    delete server;
    return {Outcome::Alone, nullptr};
  }
  return {Outcome::First, std::unique_ptr<SingleInstance>(new SingleInstance(server))};
}

SingleInstance::SingleInstance(QLocalServer* server, QObject* parent) : QObject(parent), m_server(server) {
  m_server->setParent(this);
  connect(m_server, &QLocalServer::newConnection, this, &SingleInstance::answerNext);
}

SingleInstance::~SingleInstance() = default;

void SingleInstance::answerNext() {
  while (QLocalSocket* client = m_server->nextPendingConnection()) {
    connect(client, &QLocalSocket::disconnected, client, &QObject::deleteLater);
    connect(client, &QLocalSocket::readyRead, this, [this, client] {
      if (!client->canReadLine()) return;
      const InstanceRequest request = decoded(client->readLine());
      if (m_handler) m_handler(request);
      client->write(answered);
      client->disconnectFromServer();
    });
  }
}

}  // namespace verrowin
