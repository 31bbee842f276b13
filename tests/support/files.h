// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace verrowin::testing {

// Writes the bytes to the file, making its folders first.
void writeFile(const std::filesystem::path& path, std::string_view bytes);

// The file's bytes; empty when it cannot be read.
std::string readFile(const std::filesystem::path& path);

// The bytes of a save slot as the engine writes it: the name, then zeros
// up to the 242 bytes the launcher reads.
std::string saveSlotBytes(std::string_view name);

// Writes an executable script (its first line names the interpreter).
void writeExecutable(const std::filesystem::path& path, std::string_view text);

}  // namespace verrowin::testing
