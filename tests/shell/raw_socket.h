// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <sys/un.h>

#include <filesystem>
#include <string>

namespace verrowin::testing {

sockaddr_un socketAddress(const std::filesystem::path& socket);

// One end of a connection on the launcher's socket that is no launcher: it
// sends what the test says, and may leave at any point. Every wait is for
// the other end, bounded only against a broken run.
class RawConnection {
 public:
  // Connected to whatever listens at `socket`.
  explicit RawConnection(const std::filesystem::path& socket);
  // An accepted connection's descriptor, taken over.
  explicit RawConnection(int fd) : m_fd(fd) {}
  ~RawConnection() { leave(); }
  RawConnection(const RawConnection&) = delete;
  RawConnection& operator=(const RawConnection&) = delete;

  void send(const std::string& bytes) const;
  void leave();
  // What the other end sends up to its first line feed, or until it closes.
  std::string receivedLine() const { return received(true); }
  std::string receivedUntilClosed() const { return received(false); }

 private:
  std::string received(bool lineOnly) const;
  int m_fd;
};

// A socket at the launcher's path that the test listens on itself.
class RawListener {
 public:
  explicit RawListener(const std::filesystem::path& socket);
  ~RawListener();
  RawListener(const RawListener&) = delete;
  RawListener& operator=(const RawListener&) = delete;

  // The next connection, once one comes.
  int accept() const;

 private:
  std::filesystem::path m_path;
  int m_fd;
};

}  // namespace verrowin::testing
