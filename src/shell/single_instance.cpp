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

#include "platform/environment.h"
#include "ui/path_text.h"

namespace verrowin {
namespace {

namespace fs = std::filesystem;

constexpr std::chrono::milliseconds answerLimit{10000};
// Both sides use this text: serve sends it and claim compares the whole line with it, newline
// included, so any other answer counts as Unanswered.
constexpr std::string_view answered = "ok\n";
// Far over any path and token; a client sending more is not a launcher.
constexpr std::size_t requestCap = std::size_t{64} * 1024;

// Ours alone: a folder we own that nobody else may enter.
bool isPrivateFolder(const fs::path& folder) {
  struct stat info {};
  // lstat does not follow a symbolic link, so a link to a folder is refused. Mode 0700 passes;
  // 0750 fails, since 0750 & 077 leaves 050.
  return ::lstat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == ::getuid() &&
         (info.st_mode & 077) == 0;
}

std::optional<fs::path> runtimeFolder() {
  if (std::optional<std::string> runtime = environmentValue("XDG_RUNTIME_DIR"); runtime && runtime->starts_with('/')) {
    std::error_code error;
    if (fs::is_directory(*runtime, error)) return fs::path(*runtime);
  }
  // The user id keeps users apart in a shared temporary folder. The result of mkdir is not needed:
  // the folder may exist from an earlier start, and the check after it judges old and new alike.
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
    // A signal only interrupts the wait, which is then tried again; any other error sets m_fd to
    // -1, which ends the loop and makes held() false.
    while (m_fd >= 0 && ::flock(m_fd, LOCK_EX) != 0) {
      if (errno != EINTR) {
        ::close(m_fd);
        m_fd = -1;
      }
    }
  }
  // Closing the descriptor releases the lock. The file stays, since removing it could let two
  // starts lock different files under one name.
  ~StartLock() {
    if (m_fd >= 0) ::close(m_fd);
  }
  StartLock(const StartLock&) = delete;
  StartLock& operator=(const StartLock&) = delete;
  bool held() const { return m_fd >= 0; }

 private:
  int m_fd;
};

// Compact JSON escapes newlines inside strings, so the one added here is the only one and marks
// the end of the request.
QByteArray encoded(const InstanceRequest& request) {
  QJsonObject object{{QStringLiteral("path"), request.path},
                     {QStringLiteral("activationToken"), request.activationToken}};
  return QJsonDocument(object).toJson(QJsonDocument::Compact) + '\n';
}

// Text that is not a JSON object gives two empty strings.
InstanceRequest decoded(const QByteArray& line) {
  const QJsonObject object = QJsonDocument::fromJson(line).object();
  return {object.value(QStringLiteral("path")).toString(), object.value(QStringLiteral("activationToken")).toString()};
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
  // Held until this function returns, so asking, removing the old socket and listening are one
  // step to other starts.
  StartLock lock(fs::path(*socket) += ".lock");
  if (!lock.held()) return {Outcome::Alone, nullptr};

  const LocalAnswer answer = askLocalSocket(*socket, encoded(request).toStdString(), answerLimit);
  switch (answer.kind) {
    case LocalAnswer::Kind::Answered:
      return {answer.line == answered ? Outcome::HandedOff : Outcome::Unanswered, nullptr};
    case LocalAnswer::Kind::Unanswered:
      return {Outcome::Unanswered, nullptr};
    case LocalAnswer::Kind::Unreachable:
      // The socket is left in place here; only NobodyListens goes on to remove it.
      return {Outcome::Alone, nullptr};
    case LocalAnswer::Kind::NobodyListens:
      break;
  }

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
  while (std::unique_ptr<LocalClient> client = m_listener->accept(requestCap)) {
    auto* watch = new QSocketNotifier(client->descriptor(), QSocketNotifier::Read, this);
    connect(watch, &QSocketNotifier::activated, this, [this, watch] { serve(watch); });
    m_clients.emplace(watch, std::move(client));
  }
}

void SingleInstance::serve(QSocketNotifier* watch) {
  const auto found = m_clients.find(watch);
  LocalClient& client = *found->second;
  const LocalClient::State state = client.readAvailable();
  if (state == LocalClient::State::Reading) return;
  // Disabled before the handler runs, so an event loop inside the handler could not enter serve
  // again for this connection.
  watch->setEnabled(false);
  if (state == LocalClient::State::Complete) {
    if (m_handler) m_handler(decoded(QByteArray::fromStdString(client.line())));
    client.answer(answered);
  }
  // Its own signal is running: deleted once that returns.
  watch->deleteLater();
  // Destroys the client, so the reference to it must not be used after this.
  m_clients.erase(found);
}

}  // namespace verrowin
