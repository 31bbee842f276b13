// SPDX-License-Identifier: GPL-3.0-or-later
#include "save_slot.h"

#include "files/atomic_write.h"

namespace verrowin::demo {
namespace {

constexpr std::size_t kNameBytes = 15;
constexpr std::size_t kSaveBytes = 256;

// The longest start of a UTF-8 text that fits and ends on a character.
std::string_view fitted(std::string_view name, std::size_t limit) {
  if (name.size() <= limit) return name;
  std::size_t end = limit;
  while (end > 0 && (static_cast<unsigned char>(name[end]) & 0xC0) == 0x80) --end;
  return name.substr(0, end);
}

// The bytes of a save in the game's format: the name in the first 15 bytes
// (cut at a character boundary, zero-padded), 256 bytes in all, with bytes
// 240 and 241 zero.
std::string saveBytes(std::string_view name) {
  std::string bytes(kSaveBytes, '\0');
  std::string_view kept = fitted(name, kNameBytes);
  bytes.replace(0, kept.size(), kept);
  // Something of the game's own after the name, so the file is not all zeros.
  bytes.replace(16, 9, "demo-room");
  return bytes;
}

}  // namespace

std::error_code writeSave(const std::filesystem::path& saves, int slot, std::string_view name) {
  return writeAtomically(saves / (std::to_string(slot) + ".sav"), saveBytes(name));
}

}  // namespace verrowin::demo
