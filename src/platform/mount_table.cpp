// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/mount_table.h"

#include <libmount.h>

#include <algorithm>
#include <memory>
#include <string_view>

namespace verrowin {
namespace {

// Reads a mount table through libmount, keeps the entries that look like discs or removable media,
// and returns their mount points. The two deleters tie libmount's table and iterator to
// unique_ptr, so the early return frees them as well. An entry is judged by its file system type
// or by where it is mounted; either is enough.
struct TableDeleter {
  void operator()(libmnt_table* table) const { mnt_unref_table(table); }
};
struct IteratorDeleter {
  void operator()(libmnt_iter* iterator) const { mnt_free_iter(iterator); }
};

bool isUnder(std::string_view path, std::string_view folder) {
  // "/media/ann" is under "/media"; "/media", "/media/" and "/mediaplayer" are not.
  return path.size() > folder.size() + 1 && path.starts_with(folder) && path[folder.size()] == '/';
}

bool mayBeDisc(libmnt_fs* fs) {
  const char* target = mnt_fs_get_target(fs);
  if (!target) return false;
  const char* fstype = mnt_fs_get_fstype(fs);
  // A missing type is read as empty, since a string_view must not be made from null; the place can
  // still qualify the entry.
  const std::string_view type = fstype ? fstype : "";
  return type == "iso9660" || type == "udf" || isUnder(target, "/media") || isUnder(target, "/run/media");
}

}  // namespace

std::vector<std::filesystem::path> mediaMountPoints(const std::filesystem::path& mountTable) {
  std::vector<std::filesystem::path> found;
  // libmount undoes the table's escapes (a space in a label is "\040").
  std::unique_ptr<libmnt_table, TableDeleter> table(mnt_new_table_from_file(mountTable.c_str()));
  std::unique_ptr<libmnt_iter, IteratorDeleter> iterator(mnt_new_iter(MNT_ITER_FORWARD));
  if (!table || !iterator) return found;
  libmnt_fs* fs = nullptr;
  while (mnt_table_next_fs(table.get(), iterator.get(), &fs) == 0) {
    if (!mayBeDisc(fs)) continue;
    std::filesystem::path target = mnt_fs_get_target(fs);
    // A linear search keeps the table's order while dropping a mount point that was mounted over.
    if (std::find(found.begin(), found.end(), target) == found.end()) found.push_back(std::move(target));
  }
  return found;
}

}  // namespace verrowin
