// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/tree_removal.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace verrowin {

// Removes a tree by handing walkTree two callbacks: one unlinks an entry, the other removes a
// folder, which must be empty by then. Each returns 0 or its errno.
std::optional<TreeFailure> removeTree(const std::filesystem::path& root) {
  TreeVisit removal;
  removal.entry = [](int directory, const char* name, const struct stat&) {
    return ::unlinkat(directory, name, 0) == 0 ? 0 : errno;
  };
  removal.afterFolder = [](int directory, const char* name) {
    return ::unlinkat(directory, name, AT_REMOVEDIR) == 0 ? 0 : errno;
  };
  return walkTree(root, removal);
}

}  // namespace verrowin
