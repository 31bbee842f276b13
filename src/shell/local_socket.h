// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <sys/types.h>

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

// A local stream socket that carries one line asked and one line answered.
// Written on the system's own calls because Qt's socket module brings
// itself and eight libraries under it into every start, about 2 ms and
// 1.4 MB (measured by bench/startup_bench), for this single socket.

namespace verrowin {

struct LocalAnswer {
  enum class Kind {
    Answered,       // `line` is the answer, its newline included
    NobodyListens,  // no socket there, or one nobody listens on: left by a process that died
    Unanswered,     // a listener took the connection but sent no line in time
    Unreachable,    // the path cannot name a socket (too long), or none could be made
    Stranger        // the listener runs as another user: it was sent nothing
  };
  Kind kind;
  std::string line;
};

// Sends `request`, one line, to the socket listening at `socket` and waits
// for one line back; `limit` bounds the whole exchange, connecting included.
// Only a listener of our own user is sent anything.
LocalAnswer askLocalSocket(const std::filesystem::path& socket, std::string_view request,
                           std::chrono::milliseconds limit);

// One accepted connection, whose request line is read as it arrives and
// never waited for.
class LocalClient {
 public:
  enum class State { Reading, Complete, Dropped };

  LocalClient(int fd, std::size_t cap) : m_fd(fd), m_cap(cap) {}
  ~LocalClient();
  LocalClient(const LocalClient&) = delete;
  LocalClient& operator=(const LocalClient&) = delete;

  int descriptor() const { return m_fd; }

  // Reads what has arrived: Complete once the line's newline came, Dropped
  // when the client left before it or sent `cap` bytes without one.
  State readAvailable();
  // The request, without its newline, once Complete.
  const std::string& line() const { return m_line; }

  // Sends the answer without waiting; a client that has gone is ignored.
  void answer(std::string_view text) const;

 private:
  int m_fd;
  std::size_t m_cap;
  std::string m_line;
};

// A non-blocking listening socket with a path of its own.
class LocalListener {
 public:
  // Binds and listens at `socket`, which must not exist, and makes it the
  // user's alone. None when that fails.
  static std::unique_ptr<LocalListener> listen(const std::filesystem::path& socket);

  // Removes the socket's file, unless another process has since put its
  // own in its place.
  ~LocalListener();
  LocalListener(const LocalListener&) = delete;
  LocalListener& operator=(const LocalListener&) = delete;

  int descriptor() const { return m_fd; }

  struct Accepted {
    std::unique_ptr<LocalClient> client;  // none when no more wait
    bool outOfDescriptors = false;        // none could be taken for want of descriptors
  };
  // The next connection waiting from a process of our own user, whose
  // request may hold up to `cap` bytes. Other users' connections are
  // closed unread.
  Accepted accept(std::size_t cap) const;

 private:
  LocalListener(int fd, std::filesystem::path socket);

  int m_fd;
  std::filesystem::path m_path;
  bool m_bound = false;  // m_device and m_inode name the file made at bind
  dev_t m_device = 0;
  ino_t m_inode = 0;
};

}  // namespace verrowin
