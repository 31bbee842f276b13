// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/raw_socket.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace verrowin::testing {
namespace {

// Lets a test play either end of a Unix stream connection by hand. Reading and accepting share one
// wait, limited to 60000 ms, so a peer that never acts becomes a test failure instead of a hang.
// The accepted descriptor belongs to the caller, who can hand it to a RawConnection for closing.
constexpr int brokenRunMilliseconds = 60000;

bool readable(int fd) {
  pollfd ready{fd, POLLIN, 0};
  // A hangup counts as ready too, so a closed peer gives true here and recv then reports the end.
  return poll(&ready, 1, brokenRunMilliseconds) > 0;
}

const sockaddr* generic(const sockaddr_un& address) { return reinterpret_cast<const sockaddr*>(&address); }

}  // namespace

sockaddr_un socketAddress(const std::filesystem::path& socket) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::strncpy(address.sun_path, socket.c_str(), sizeof address.sun_path - 1);
  return address;
}

RawConnection::RawConnection(const std::filesystem::path& socket)
    : m_fd(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
  const sockaddr_un address = socketAddress(socket);
  EXPECT_EQ(connect(m_fd, generic(address), sizeof address), 0) << std::strerror(errno);
}

void RawConnection::send(const std::string& bytes) const {
  for (std::size_t sent = 0; sent < bytes.size();) {
    // With MSG_NOSIGNAL a closed peer is an error for the assertion, not a SIGPIPE that ends the
    // test program.
    const ssize_t wrote = ::send(m_fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
    ASSERT_GT(wrote, 0) << std::strerror(errno);
    sent += static_cast<std::size_t>(wrote);
  }
}

void RawConnection::leave() {
  if (m_fd >= 0) close(m_fd);
  // The -1 keeps the destructor from closing the descriptor again after an early leave.
  m_fd = -1;
}

std::string RawConnection::received(bool lineOnly) const {
  std::string bytes;
  while (!(lineOnly && bytes.ends_with('\n'))) {
    if (!readable(m_fd)) {
      ADD_FAILURE() << "the other end neither sent nor closed";
      break;
    }
    char byte = 0;  // one at a time, so that nothing after the line is taken
    if (recv(m_fd, &byte, 1, 0) <= 0) break;
    bytes += byte;
  }
  return bytes;
}

RawListener::RawListener(const std::filesystem::path& socket)
    : m_path(socket), m_fd(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
  const sockaddr_un address = socketAddress(socket);
  EXPECT_EQ(bind(m_fd, generic(address), sizeof address), 0) << std::strerror(errno);
  EXPECT_EQ(listen(m_fd, 4), 0) << std::strerror(errno);
}

RawListener::~RawListener() {
  close(m_fd);
  // Closing leaves the socket's file behind, and a later bind to the same path would fail on it.
  unlink(m_path.c_str());
}

int RawListener::accept() const {
  EXPECT_TRUE(readable(m_fd)) << "nobody connected";
  return accept4(m_fd, nullptr, nullptr, SOCK_CLOEXEC);
}

}  // namespace verrowin::testing
