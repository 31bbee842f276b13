// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/temp_folder.h"

#include <stdlib.h>

#include <stdexcept>
#include <string>

namespace verrowin::testing {

// Creates a uniquely named temporary folder and deletes whole trees, even ones whose permissions
// would block it. The destructor relies on the tree removal, which passes over file system errors
// instead of throwing them.
TempFolder::TempFolder() {
  // mkdtemp replaces the six X's in place, so the string must be writable and holds the real name
  // afterwards.
  std::string pattern = (std::filesystem::temp_directory_path() / "verrowin-test-XXXXXX").string();
  if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
  m_path = pattern;
}

TempFolder::~TempFolder() { removeTree(m_path); }

void removeTree(const std::filesystem::path& path) {
  namespace fs = std::filesystem;
  std::error_code error;
  // Give back the owner's rights first, so that read-only folders a test
  // made can be emptied.
  for (auto it = fs::recursive_directory_iterator(path, fs::directory_options::skip_permission_denied, error);
       !error && it != fs::recursive_directory_iterator(); it.increment(error)) {
    // Rights are added before the iterator steps into the folder. Links are left out, since the
    // change would reach their target outside the tree.
    if (it->is_directory(error) && !it->is_symlink(error))
      fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, error);
  }
  // The iterator does not yield the starting folder itself.
  if (!fs::is_symlink(path, error)) fs::permissions(path, fs::perms::owner_all, fs::perm_options::add, error);
  fs::remove_all(path, error);
}

}  // namespace verrowin::testing
