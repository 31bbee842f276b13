// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace verrowin::testing {

// Watches a folder for events on its entries (inotify's IN_CREATE,
// IN_CLOSE_WRITE…), so a test waits for one without sleeping. Made before
// whatever causes the event, so none is missed.
class FolderWatch {
 public:
  FolderWatch(const std::filesystem::path& folder, std::uint32_t events);
  ~FolderWatch();
  FolderWatch(const FolderWatch&) = delete;
  FolderWatch& operator=(const FolderWatch&) = delete;

  // Until one of the events befalls the named entry; false only in a
  // broken run, after a minute without it.
  bool waitFor(const std::string& name);

 private:
  int m_watch;
};

}  // namespace verrowin::testing
