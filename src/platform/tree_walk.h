// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <system_error>

namespace verrowin {

// Where a walk over a tree stopped, and why.
struct TreeFailure {
  std::filesystem::path where;
  std::error_code error;
};

// What a walk does with each entry. A callback returns 0, or the errno
// that stops the walk. `directory` is the folder holding the entry
// (AT_FDCWD for the root itself, whose name is then its whole path).
struct TreeVisit {
  // Every entry that is not a folder, links included (never followed).
  std::function<int(int directory, const char* name, const struct stat& status)> entry;
  // Each folder, once everything in it was visited; the root last.
  std::function<int(int directory, const char* name)> afterFolder;
};

// Walks the tree depth first. Folders are made the owner's to read, write
// and enter before they are listed, so read-only trees can be changed;
// links are never followed, and a folder on another mount (another file
// system, or a bind mount of this one) stops the walk rather than being
// entered. Only one folder is held open at a time, so any depth works.
// A root that does not exist is an empty walk.
// Not nftw or fts: they tell mounts apart by st_dev only, so a bind mount
// of the same file system is entered. Not std::filesystem::remove_all: it
// crosses mounts and fails on read-only folders.
std::optional<TreeFailure> walkTree(const std::filesystem::path& root, const TreeVisit& visit);

}  // namespace verrowin
