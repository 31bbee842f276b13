// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <string>

namespace verrowin::testing {

// A small tmpfs mounted on a folder, for the faults a normal folder cannot
// show to root: a full disk, a read-only file system. Only root may mount;
// elsewhere `unavailable()` says why, and the test skips with that reason.
class SmallMount {
 public:
  SmallMount(const std::filesystem::path& folder, std::size_t bytes);
  ~SmallMount();
  SmallMount(const SmallMount&) = delete;
  SmallMount& operator=(const SmallMount&) = delete;

  // Empty when mounted.
  const std::string& unavailable() const { return m_unavailable; }
  // Makes the file system read-only; false when the system refuses.
  bool makeReadOnly();
  // Fills the file system to its last byte with a file of the given name.
  void fill(const std::string& name);

 private:
  std::filesystem::path m_folder;
  std::string m_unavailable;
};

}  // namespace verrowin::testing
