// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/mount_table.h"

#include <dlfcn.h>
#include <libmount.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string_view>

namespace verrowin {
namespace {

// libmount is opened at the first look for discs rather than linked:
// linked, it and the two libraries it needs were loaded and relocated at
// every start (about 1.5 M instructions and 0.35 MB before the first
// window, bench/startup_bench), for a menu most starts never open.
struct Libmount {
  decltype(&mnt_new_table_from_file) newTableFromFile;
  decltype(&mnt_unref_table) unrefTable;
  decltype(&mnt_new_iter) newIter;
  decltype(&mnt_free_iter) freeIter;
  decltype(&mnt_table_next_fs) tableNextFs;
  decltype(&mnt_fs_get_target) fsGetTarget;
  decltype(&mnt_fs_get_fstype) fsGetFstype;
};

template <typename Function>
bool find(void* library, const char* name, Function& function) {
  function = reinterpret_cast<Function>(::dlsym(library, name));
  return function != nullptr;
}

// None when the library or one of its functions cannot be had. Opened
// once, by whichever thread asks first, and never closed.
const Libmount* libmount() {
  static const std::optional<Libmount> loaded = []() -> std::optional<Libmount> {
    void* library = ::dlopen("libmount.so.1", RTLD_NOW | RTLD_LOCAL);
    if (!library) return std::nullopt;
    Libmount functions{};
    if (find(library, "mnt_new_table_from_file", functions.newTableFromFile) &&
        find(library, "mnt_unref_table", functions.unrefTable) && find(library, "mnt_new_iter", functions.newIter) &&
        find(library, "mnt_free_iter", functions.freeIter) &&
        find(library, "mnt_table_next_fs", functions.tableNextFs) &&
        find(library, "mnt_fs_get_target", functions.fsGetTarget) &&
        find(library, "mnt_fs_get_fstype", functions.fsGetFstype))
      return functions;
    return std::nullopt;
  }();
  return loaded ? &*loaded : nullptr;
}

struct TableDeleter {
  void operator()(libmnt_table* table) const { libmount()->unrefTable(table); }
};
struct IteratorDeleter {
  void operator()(libmnt_iter* iterator) const { libmount()->freeIter(iterator); }
};

bool isUnder(std::string_view path, std::string_view folder) {
  return path.size() > folder.size() + 1 && path.starts_with(folder) && path[folder.size()] == '/';
}

bool mayBeDisc(const Libmount& mount, libmnt_fs* fs) {
  const char* target = mount.fsGetTarget(fs);
  if (!target) return false;
  const char* fstype = mount.fsGetFstype(fs);
  const std::string_view type = fstype ? fstype : "";
  return type == "iso9660" || type == "udf" || isUnder(target, "/media") || isUnder(target, "/run/media");
}

}  // namespace

std::vector<std::filesystem::path> mediaMountPoints(const std::filesystem::path& mountTable) {
  std::vector<std::filesystem::path> found;
  const Libmount* mount = libmount();
  if (!mount) return found;
  // libmount undoes the table's escapes (a space in a label is "\040").
  std::unique_ptr<libmnt_table, TableDeleter> table(mount->newTableFromFile(mountTable.c_str()));
  std::unique_ptr<libmnt_iter, IteratorDeleter> iterator(mount->newIter(MNT_ITER_FORWARD));
  if (!table || !iterator) return found;
  libmnt_fs* fs = nullptr;
  while (mount->tableNextFs(table.get(), iterator.get(), &fs) == 0) {
    if (!mayBeDisc(*mount, fs)) continue;
    std::filesystem::path target = mount->fsGetTarget(fs);
    if (std::find(found.begin(), found.end(), target) == found.end()) found.push_back(std::move(target));
  }
  return found;
}

}  // namespace verrowin
