#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace verrowin::testing {

// Writes the bytes to the file, making its folders first.
void writeFile(const std::filesystem::path& path, std::string_view bytes);

// The file's bytes; empty when it cannot be read.
std::string readFile(const std::filesystem::path& path);

// Writes an executable script (its first line names the interpreter).
void writeExecutable(const std::filesystem::path& path, std::string_view text);

}  // namespace verrowin::testing
