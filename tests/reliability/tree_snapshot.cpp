// SPDX-License-Identifier: GPL-3.0-or-later
#include "tree_snapshot.h"

#include <algorithm>
#include <fstream>
#include <vector>

#include "platform/folder_lock.h"

namespace verrowin::testing {
namespace {

namespace fs = std::filesystem;

// Size in bytes (1 MiB) up to which a file's whole content goes into its description; a file of
// exactly this size is still read whole.
constexpr std::size_t wholeUpTo = 1 << 20;

// The text is only compared for equality, and it holds no times or permissions, so a file
// rewritten with the same bytes counts as unchanged. An entry that vanishes before its status is
// read becomes "other".
std::string describe(const fs::directory_entry& entry) {
  std::error_code error;
  fs::file_status status = entry.symlink_status(error);
  switch (status.type()) {
    case fs::file_type::directory:
      return "folder";
    case fs::file_type::symlink:
      return "link to " + fs::read_symlink(entry.path(), error).string();
    case fs::file_type::fifo:
      return "fifo";
    case fs::file_type::regular: {
      std::uintmax_t size = entry.file_size(error);
      std::ifstream in(entry.path(), std::ios::binary);
      // A 3 MiB file is over the limit, so 4096 bytes are kept; a change further in shows only if
      // the size changes too.
      std::string bytes(std::min<std::uintmax_t>(size, size <= wholeUpTo ? size : 4096), '\0');
      in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
      return "file of " + std::to_string(size) + " bytes: " + bytes;
    }
    default:
      return "other";
  }
}

// Compares plain text, not path components: "save-backups" covers everything below that folder,
// but also a sibling named "save-backups-old". An empty list exempts nothing.
bool mayChange(const std::string& path, const std::vector<std::string>& prefixes) {
  return std::any_of(prefixes.begin(), prefixes.end(),
                     [&path](const std::string& prefix) { return path.starts_with(prefix); });
}

}  // namespace

TreeSnapshot snapshotOf(const fs::path& root) {
  TreeSnapshot snapshot;
  std::error_code error;
  // With the error code passed, a root that does not exist gives an empty snapshot instead of
  // throwing.
  for (fs::recursive_directory_iterator it(root, fs::directory_options::skip_permission_denied, error), end;
       !error && it != end; it.increment(error)) {
    snapshot[it->path().lexically_relative(root).string()] = describe(*it);
  }
  return snapshot;
}

std::string changesBetween(const TreeSnapshot& before, const TreeSnapshot& after,
                           const std::vector<std::string>& prefixes) {
  std::string changes;
  for (const auto& [path, description] : before) {
    if (mayChange(path, prefixes)) continue;
    auto found = after.find(path);
    if (found == after.end()) {
      changes += "lost: " + path + "\n";
    } else if (found->second != description) {
      changes += "changed: " + path + "\n";
    }
  }
  // Paths in both snapshots were compared above, so only new ones remain; a renamed file shows up
  // as one "lost" and one "added" line.
  for (const auto& [path, description] : after) {
    if (!mayChange(path, prefixes) && !before.contains(path)) changes += "added: " + path + "\n";
  }
  return changes;
}

// The list is taken by value, so the prefixes appended here never reach the caller's own.
std::string supportChangesSince(const fs::path& support, const TreeSnapshot& before,
                                std::vector<std::string> mayChange) {
  mayChange.emplace_back(FolderLock::fileName);
  // Backups are added, never taken from what was there.
  mayChange.emplace_back("save-backups");
  return changesBetween(before, snapshotOf(support), mayChange);
}

}  // namespace verrowin::testing
