// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/files.h"

#include <fstream>
#include <iterator>
#include <stdexcept>

namespace verrowin::testing {

// Reads and writes whole files as strings in binary mode, so null bytes pass unchanged. Writing
// replaces what a file held and throws if it cannot be opened. The save slot helper only builds
// bytes, for a caller to write.
void writeFile(const std::filesystem::path& path, std::string_view bytes) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("cannot write " + path.string());
}

std::string readFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string saveSlotBytes(std::string_view name) {
  std::string bytes(242, '\0');
  // The size stays 242 for a name up to that length: "Slot 1" is followed by 236 zeros.
  bytes.replace(0, name.size(), name);
  return bytes;
}

void writeExecutable(const std::filesystem::path& path, std::string_view text) {
  writeFile(path, text);
  // This replaces the mode with 0755, whatever the umask left.
  std::filesystem::permissions(path, std::filesystem::perms::owner_all | std::filesystem::perms::group_read |
                                         std::filesystem::perms::group_exec | std::filesystem::perms::others_read |
                                         std::filesystem::perms::others_exec);
}

}  // namespace verrowin::testing
