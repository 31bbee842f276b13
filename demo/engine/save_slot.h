#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

namespace verrowin::demo {

// The bytes of a save in the game's format: the name in the first 15 bytes
// (cut at a character boundary, zero-padded), 256 bytes in all, with bytes
// 240 and 241 zero.
std::string saveBytes(std::string_view name);

// Writes the save of `slot` into the saves folder, replacing it atomically.
std::error_code writeSave(int slot, std::string_view name);

}  // namespace verrowin::demo
