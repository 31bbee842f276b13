// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/folder_watch.h"

#include <poll.h>
#include <sys/inotify.h>
#include <unistd.h>

namespace verrowin::testing {

// Opens an inotify descriptor, puts one watch on the folder and reads the queued events until the
// wanted name turns up. Closing the descriptor in the destructor ends the watch too.
FolderWatch::FolderWatch(const std::filesystem::path& folder, std::uint32_t events)
    : m_watch(inotify_init1(IN_CLOEXEC)) {
  inotify_add_watch(m_watch, folder.c_str(), events);
}

FolderWatch::~FolderWatch() { close(m_watch); }

bool FolderWatch::waitFor(const std::string& name) {
  alignas(inotify_event) char buffer[4096];
  while (true) {
    pollfd ready{m_watch, POLLIN, 0};
    if (poll(&ready, 1, 60000) <= 0) return false;
    const ssize_t got = read(m_watch, buffer, sizeof buffer);
    for (ssize_t at = 0; at < got;) {
      const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
      if (event->len > 0 && name == event->name) return true;
      // Records vary in length: a 16-byte header is followed by len bytes of padded name, so a len
      // of 16 moves on by 32.
      at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
    }
  }
}

}  // namespace verrowin::testing
