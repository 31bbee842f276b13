// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

namespace verrowin::demo {

// Writes the save of `slot` into the saves folder, replacing it atomically.
std::error_code writeSave(const std::filesystem::path& saves, int slot, std::string_view name);

}  // namespace verrowin::demo
