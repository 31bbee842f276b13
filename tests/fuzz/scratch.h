// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <string_view>

namespace verrowin::fuzzing {

// A folder of the fuzzer's own under the system's temporary folder, made
// at the first call and removed when the fuzzer exits.
const std::filesystem::path& scratch();

// Writes the bytes to the file, replacing it.
void put(const std::filesystem::path& path, std::string_view bytes);

// Stops the run with the message when a property does not hold; libFuzzer
// keeps the input that did it.
void require(bool holds, const char* property);

}  // namespace verrowin::fuzzing
