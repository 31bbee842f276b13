// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/single_instance.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCryptographicHash>
#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>
#include <thread>

#include "platform/environment.h"
#include "ui/widgets/path_text.h"

namespace verrowin {
namespace {

namespace fs = std::filesystem;

constexpr std::chrono::milliseconds answerLimit{10000};
// A start holds the start lock for at most one exchange; one that holds it
// longer is stuck, and is not waited for.
constexpr std::chrono::milliseconds lockLimit = answerLimit + std::chrono::seconds(2);
constexpr std::string_view answered = "ok\n";
// Far over any path and token; a client sending more is not a launcher.
constexpr std::size_t requestCap = std::size_t{64} * 1024;
// A later start sends its line at once: a connection that has not after
// this long is not one, and a few are all that can be waiting at a time.
constexpr std::chrono::milliseconds lineLimit{2000};
constexpr std::size_t mostConnections = 8;
constexpr std::chrono::milliseconds descriptorPause{100};

// Ours alone: a folder we own that nobody else may enter.
bool isPrivateFolder(const fs::path& folder) {
  struct stat info {};
  // lstat does not follow a symbolic link, so a link to a folder is refused. Mode 0700 passes;
  // 0750 fails, since 0750 & 077 leaves 050.
  return ::lstat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == ::getuid() &&
         (info.st_mode & 077) == 0;
}

// A private folder, made if need be.
std::optional<fs::path> privateFolder(const fs::path& folder) {
  ::mkdir(folder.c_str(), 0700);
  if (!isPrivateFolder(folder)) return std::nullopt;
  return folder;
}

// The application's id in a Flatpak sandbox, which sets FLATPAK_ID in every
// process it runs; none outside one.
std::optional<std::string> sandboxAppId() {
  std::optional<std::string> id = environmentValue("FLATPAK_ID");
  if (!id || id->empty() || *id == "." || *id == ".." || id->find('/') != std::string::npos) return std::nullopt;
  return id;
}

std::optional<fs::path> runtimeFolder() {
  if (std::optional<std::string> runtime = environmentValue("XDG_RUNTIME_DIR");
      runtime && runtime->starts_with('/') && isPrivateFolder(*runtime)) {
    const std::optional<std::string> app = sandboxAppId();
    if (!app) return fs::path(*runtime);
    if (privateFolder(fs::path(*runtime) / "app")) {
      if (std::optional<fs::path> own = privateFolder(fs::path(*runtime) / "app" / *app)) return own;
    }
  }
  return privateFolder(toPath(QDir::tempPath()) / ("verrowin-launcher-" + std::to_string(::getuid())));
}

// Held while a start decides between handing off and listening, so two
// launchers started at once never both listen, nor take each other's
// socket for a stale one. Only a file of our own is locked, and only for
// so long: flock has no timed form, so it is tried again every few
// milliseconds until the limit.
class StartLock {
 public:
  explicit StartLock(const fs::path& path)
      : m_fd(::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY, 0600)) {
    struct stat info {};
    if (m_fd >= 0 && (::fstat(m_fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_uid != ::getuid())) release();
    const auto deadline = std::chrono::steady_clock::now() + lockLimit;
    while (m_fd >= 0 && ::flock(m_fd, LOCK_EX | LOCK_NB) != 0) {
      if (errno == EINTR) continue;
      if (errno != EWOULDBLOCK || std::chrono::steady_clock::now() >= deadline) {
        release();
        break;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  }
  ~StartLock() { release(); }
  StartLock(const StartLock&) = delete;
  StartLock& operator=(const StartLock&) = delete;
  bool held() const { return m_fd >= 0; }

 private:
  void release() {
    if (m_fd >= 0) ::close(m_fd);
    m_fd = -1;
  }
  int m_fd;
};

QByteArray encoded(const InstanceRequest& request) {
  QJsonObject object{{QStringLiteral("path"), request.path},
                     {QStringLiteral("activationToken"), request.activationToken},
                     {QStringLiteral("startupId"), request.startupId}};
  return QJsonDocument(object).toJson(QJsonDocument::Compact) + '\n';
}

InstanceRequest decoded(const QByteArray& line) {
  const QJsonObject object = QJsonDocument::fromJson(line).object();
  return {object.value(QStringLiteral("path")).toString(), object.value(QStringLiteral("activationToken")).toString(),
          object.value(QStringLiteral("startupId")).toString()};
}

}  // namespace

std::optional<fs::path> SingleInstance::socketPath(const fs::path& support) {
  std::optional<fs::path> folder = runtimeFolder();
  if (!folder) return std::nullopt;
  std::error_code error;
  // Resolves links and dots even when the folder's last parts do not exist yet, so different
  // spellings of one folder lead to one socket.
  fs::path absolute = fs::weakly_canonical(fs::absolute(support), error);
  if (error) absolute = fs::absolute(support).lexically_normal();
  // 16 of the 64 hex digits keep the name short whatever the folder's length: a local socket's
  // address holds only about a hundred bytes.
  const QByteArray hash =
      QCryptographicHash::hash(QByteArray::fromStdString(absolute.string()), QCryptographicHash::Sha256).toHex();
  return *folder / ("verrowin-launcher-" + hash.left(16).toStdString());
}

SingleInstance::Claim SingleInstance::claim(const fs::path& support, const InstanceRequest& request) {
  std::optional<fs::path> socket = socketPath(support);
  if (!socket) return {Outcome::Alone, nullptr};
  StartLock lock(fs::path(*socket) += ".lock");
  if (!lock.held()) return {Outcome::Alone, nullptr};

  const LocalAnswer answer = askLocalSocket(*socket, encoded(request).toStdString(), answerLimit);
  if (answer.kind == LocalAnswer::Kind::Answered && answer.line == answered) return {Outcome::HandedOff, nullptr};
  // A listener that does not answer as a launcher of ours does, or that
  // is another user's, keeps its socket; this launcher runs beside it.
  if (answer.kind != LocalAnswer::Kind::NobodyListens) return {Outcome::Alone, nullptr};

  // Nobody answers: a socket left here belongs to a launcher that died.
  ::unlink(socket->c_str());
  std::unique_ptr<LocalListener> listener = LocalListener::listen(*socket);
  if (!listener) return {Outcome::Alone, nullptr};
  return {Outcome::First, std::unique_ptr<SingleInstance>(new SingleInstance(std::move(listener)))};
}

// m_listener is declared before m_accepting, so it exists when its descriptor is read and outlives
// the notifier watching it.
SingleInstance::SingleInstance(std::unique_ptr<LocalListener> listener, QObject* parent)
    : QObject(parent), m_listener(std::move(listener)), m_accepting(m_listener->descriptor(), QSocketNotifier::Read) {
  connect(&m_accepting, &QSocketNotifier::activated, this, &SingleInstance::acceptWaiting);
}

// The notifiers stop watching before their connections close.
SingleInstance::~SingleInstance() {
  for (const auto& [watch, client] : m_clients) delete watch;
}

void SingleInstance::acceptWaiting() {
  while (m_clients.size() < mostConnections) {
    LocalListener::Accepted accepted = m_listener->accept(requestCap);
    if (accepted.outOfDescriptors) {
      // Tried again in a moment rather than at once, which would spin.
      m_paused = true;
      m_accepting.setEnabled(false);
      QTimer::singleShot(descriptorPause, this, [this] {
        m_paused = false;
        acceptAgain();
      });
      return;
    }
    if (!accepted.client) return;
    auto* watch = new QSocketNotifier(accepted.client->descriptor(), QSocketNotifier::Read, this);
    connect(watch, &QSocketNotifier::activated, this, [this, watch] { serve(watch); });
    auto* deadline = new QTimer(this);
    deadline->setSingleShot(true);
    connect(deadline, &QTimer::timeout, this, [this, watch] { drop(watch); });
    deadline->start(lineLimit);
    m_clients.emplace(watch, Connection{std::move(accepted.client), deadline});
  }
  // The rest wait in the listener's queue until one of these is done.
  m_accepting.setEnabled(false);
}

void SingleInstance::acceptAgain() {
  if (!m_paused && m_clients.size() < mostConnections) m_accepting.setEnabled(true);
}

void SingleInstance::serve(QSocketNotifier* watch) {
  LocalClient& client = *m_clients.at(watch).client;
  const LocalClient::State state = client.readAvailable();
  if (state == LocalClient::State::Reading) return;
  if (state == LocalClient::State::Complete) {
    if (m_handler) m_handler(decoded(QByteArray::fromStdString(client.line())));
    client.answer(answered);
  }
  drop(watch);
}

void SingleInstance::drop(QSocketNotifier* watch) {
  const auto found = m_clients.find(watch);
  if (found == m_clients.end()) return;
  watch->setEnabled(false);
  found->second.deadline->stop();
  // It may be their own signal that runs: deleted once that returns.
  watch->deleteLater();
  found->second.deadline->deleteLater();
  m_clients.erase(found);
  acceptAgain();
}

}  // namespace verrowin
