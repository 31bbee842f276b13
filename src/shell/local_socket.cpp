// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/local_socket.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <optional>

namespace verrowin {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

std::optional<sockaddr_un> addressOf(const fs::path& socket) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  // A path as long as the array is refused too, because the zero byte that ends it must still fit:
  // with Linux's 108 bytes, 107 pass and 108 do not. The zeroed struct supplies that byte.
  if (socket.native().size() >= sizeof address.sun_path) return std::nullopt;
  std::memcpy(address.sun_path, socket.c_str(), socket.native().size());
  return address;
}

const sockaddr* generic(const sockaddr_un& address) { return reinterpret_cast<const sockaddr*>(&address); }

// Until `fd` has one of `events` (or an error or hang-up to report); false
// once the deadline passes.
bool readyBefore(int fd, short events, Clock::time_point deadline) {
  while (true) {
    // Worked out afresh on each turn, so a signal that interrupts the poll does not lengthen the
    // wait. Rounding up turns a last 0.3 ms into 1 ms; rounded down it would read as a deadline
    // already passed.
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
    if (left.count() <= 0) return false;
    pollfd watched{fd, events, 0};
    const int ready = ::poll(&watched, 1, static_cast<int>(left.count()));
    if (ready > 0) return true;
    if (ready < 0 && errno != EINTR) return false;
  }
}

// Whether the process at the other end runs as our user, as the kernel
// noted when it connected or listened.
bool peerIsOurs(int fd) {
  ucred peer{};
  socklen_t size = sizeof peer;
  // A failed lookup counts as another user's process, so the callers refuse it.
  return ::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 && peer.uid == ::getuid();
}

// Reads errno, so it has to be asked straight after the call that failed.
bool again() { return errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK; }

// Connecting waits only while the listener's backlog is full, and for no
// longer than the send timeout (none at all when it is zero). Nothing when
// connected, else what the failure means.
std::optional<LocalAnswer::Kind> connectBefore(int fd, const sockaddr_un& address, Clock::time_point deadline) {
  // A zero timeout would lift the limit altogether, so a deadline already reached still gives one
  // microsecond.
  const auto left = std::max(std::chrono::duration_cast<std::chrono::microseconds>(deadline - Clock::now()),
                             std::chrono::microseconds(1));
  const timeval timeout{static_cast<time_t>(left.count() / 1000000), static_cast<suseconds_t>(left.count() % 1000000)};
  ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &timeout, sizeof timeout);
  while (::connect(fd, generic(address), sizeof address) != 0) {
    if (errno == EINTR) continue;
    if (errno == ECONNREFUSED || errno == ENOENT) return LocalAnswer::Kind::NobodyListens;
    // The send timeout ran out while the backlog was full.
    if (errno == EAGAIN) return LocalAnswer::Kind::Unanswered;
    return LocalAnswer::Kind::Unreachable;
  }
  return std::nullopt;
}

LocalAnswer exchange(int fd, const sockaddr_un& address, std::string_view request, Clock::time_point deadline) {
  if (std::optional<LocalAnswer::Kind> failed = connectBefore(fd, address, deadline)) return {*failed, {}};
  // Has to come before the first send, or the request would reach another user's process.
  if (!peerIsOurs(fd)) return {LocalAnswer::Kind::Stranger, {}};
  for (std::size_t sent = 0; sent < request.size();) {
    if (!readyBefore(fd, POLLOUT, deadline)) return {LocalAnswer::Kind::Unanswered, {}};
    // The socket itself is a blocking one, so MSG_DONTWAIT leaves all waiting to readyBefore and
    // its deadline. MSG_NOSIGNAL makes a listener that has gone an error here instead of a
    // SIGPIPE. If 4 of 10 bytes are taken, the next turn sends the other 6.
    const ssize_t wrote = ::send(fd, request.data() + sent, request.size() - sent, MSG_NOSIGNAL | MSG_DONTWAIT);
    if (wrote < 0 && !again()) return {LocalAnswer::Kind::Unanswered, {}};
    if (wrote > 0) sent += static_cast<std::size_t>(wrote);
  }
  std::string answer;
  std::size_t end = std::string::npos;
  while (end == std::string::npos) {
    if (!readyBefore(fd, POLLIN, deadline)) return {LocalAnswer::Kind::Unanswered, {}};
    char buffer[256];
    const ssize_t got = ::recv(fd, buffer, sizeof buffer, MSG_DONTWAIT);
    if (got < 0 && again()) continue;
    // Zero means the listener closed before its newline; the part received is discarded.
    if (got <= 0) return {LocalAnswer::Kind::Unanswered, {}};
    answer.append(buffer, static_cast<std::size_t>(got));
    end = answer.find('\n');
  }
  // Cuts whatever followed the newline: "ok\nxy" has its newline at 2 and is cut to 3 bytes,
  // "ok\n".
  answer.resize(end + 1);
  return {LocalAnswer::Kind::Answered, std::move(answer)};
}

}  // namespace

LocalAnswer askLocalSocket(const fs::path& socket, std::string_view request, std::chrono::milliseconds limit) {
  // Fixed once, so connecting, sending and receiving share one limit.
  const Clock::time_point deadline = Clock::now() + limit;
  const std::optional<sockaddr_un> address = addressOf(socket);
  if (!address) return {LocalAnswer::Kind::Unreachable, {}};
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return {LocalAnswer::Kind::Unreachable, {}};
  // No path through exchange closes the descriptor; the single close below serves them all.
  LocalAnswer answer = exchange(fd, *address, request, deadline);
  ::close(fd);
  return answer;
}

LocalClient::~LocalClient() { ::close(m_fd); }

// Can be called again after Reading: m_line keeps what earlier calls gathered, and the loop reads
// until nothing is left waiting.
LocalClient::State LocalClient::readAvailable() {
  char buffer[4096];
  while (true) {
    const ssize_t got = ::recv(m_fd, buffer, sizeof buffer, MSG_DONTWAIT);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return again() ? State::Reading : State::Dropped;
    if (got == 0) return State::Dropped;  // gone before its line was whole
    const std::string_view chunk(buffer, static_cast<std::size_t>(got));
    const std::size_t end = chunk.find('\n');
    // Without a newline `end` is npos and the whole chunk is taken; otherwise the newline and what
    // follows it are left out.
    m_line.append(chunk.substr(0, end));
    // Checked before completion, so the newline does not rescue a long line: with a cap of 8, 7
    // bytes pass and 8 are dropped.
    if (m_line.size() >= m_cap) return State::Dropped;
    if (end != std::string_view::npos) return State::Complete;
  }
}

void LocalClient::answer(std::string_view text) const {
  // The answer is a few bytes into an empty buffer: one send takes it all.
  while (::send(m_fd, text.data(), text.size(), MSG_NOSIGNAL | MSG_DONTWAIT) < 0 && errno == EINTR) {
  }
}

std::unique_ptr<LocalListener> LocalListener::listen(const fs::path& socket) {
  const std::optional<sockaddr_un> address = addressOf(socket);
  if (!address) return nullptr;
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (fd < 0) return nullptr;
  // Fails when the path already exists, so a file left there is never replaced.
  if (::bind(fd, generic(*address), sizeof *address) != 0) {
    ::close(fd);
    return nullptr;
  }
  // The listener owns the descriptor from here, so a failure below closes it and removes the file
  // through the destructor. The mode is set before listening starts, since until then connections
  // are refused.
  std::unique_ptr<LocalListener> listener(new LocalListener(fd, socket));
  // The folder is the user's alone already; the socket is made so too.
  if (!listener->m_bound || ::chmod(socket.c_str(), 0600) != 0 || ::listen(fd, SOMAXCONN) != 0) return nullptr;
  return listener;
}

LocalListener::LocalListener(int fd, fs::path socket) : m_fd(fd), m_path(std::move(socket)) {
  struct stat made {};
  // m_bound stays false, which makes listen give up and the destructor leave the path alone.
  if (::lstat(m_path.c_str(), &made) != 0) return;
  m_bound = true;
  m_device = made.st_dev;
  m_inode = made.st_ino;
}

LocalListener::~LocalListener() {
  struct stat now {};
  if (m_bound && ::lstat(m_path.c_str(), &now) == 0 && now.st_dev == m_device && now.st_ino == m_inode)
    ::unlink(m_path.c_str());
  ::close(m_fd);
}

LocalListener::Accepted LocalListener::accept(std::size_t cap) const {
  while (true) {
    // On Linux an accepted socket does not inherit the listener's flags, so both are asked for
    // again.
    const int client = ::accept4(m_fd, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
    if (client >= 0 && peerIsOurs(client)) return {std::make_unique<LocalClient>(client, cap)};
    if (client >= 0) {
      ::close(client);
      continue;
    }
    // Told apart from an empty queue, because the connection is still waiting and can be taken
    // once a descriptor is free.
    if (errno == EMFILE || errno == ENFILE) return {nullptr, true};
    // A connection given up while it waited is skipped; the rest mean none waits now.
    if (errno != EINTR && errno != ECONNABORTED) return {};
  }
}

}  // namespace verrowin
