// SPDX-License-Identifier: GPL-3.0-or-later
#include "scratch.h"

#include <stdlib.h>

#include <cstdio>
#include <fstream>
#include <string>

namespace verrowin::fuzzing {
namespace {

struct Folder {
  std::filesystem::path path;
  Folder() {
    // mkdtemp replaces the six X in place, so it needs a writable string, and path can take the
    // name only after the call.
    std::string pattern = (std::filesystem::temp_directory_path() / "verrowin-fuzz-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) std::abort();
    path = pattern;
  }
  ~Folder() {
    // With an error_code remove_all reports failure there instead of throwing, and an exception
    // leaving a destructor would end the program.
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
  }
};

}  // namespace

const std::filesystem::path& scratch() {
  // Later calls share this one folder, so a file put under the same name replaces the last
  // input's.
  static Folder folder;
  return folder.path;
}

void put(const std::filesystem::path& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) std::abort();
}

void require(bool holds, const char* property) {
  if (holds) return;
  std::fprintf(stderr, "property broken: %s\n", property);
  std::abort();
}

}  // namespace verrowin::fuzzing
