// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/key_values.h"

#include <algorithm>
#include <charconv>
#include <cstdint>

#include "files/file_read.h"
#include "files/text.h"

namespace verrowin {
namespace {

bool isNonZeroInteger(std::string_view text) {
  std::string_view digits = text;
  if (!digits.empty() && (digits.front() == '+' || digits.front() == '-')) digits.remove_prefix(1);
  if (digits.empty() || !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return false;
  // from_chars takes no "+", and the range check must include the sign.
  std::string_view number = text.front() == '+' ? text.substr(1) : text;
  std::int64_t value = 0;
  auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
  return error == std::errc() && end == number.data() + number.size() && value != 0;
}

}  // namespace

bool KeyValues::flag(std::string_view key, bool defaultValue) const {
  std::optional<std::string> value = string(key);
  if (!value) return defaultValue;
  std::string lowered = lowercasedAscii(*value);
  if (isNonZeroInteger(lowered)) return true;
  return lowered == "yes" || lowered == "true" || lowered == "on";
}

SettingsText readSettingsText(const std::filesystem::path& path) {
  // Far beyond any settings file: a larger one is damaged, and reading it
  // whole could exhaust memory at every start.
  constexpr std::size_t largest = 4 << 20;
  FileRead read = readRegularFile(path, largest + 1);
  if (read.outcome == FileRead::Outcome::Missing) return {};
  if (read.outcome != FileRead::Outcome::Read || read.bytes.size() > largest || !isValidUtf8(read.bytes))
    return {std::nullopt, read.outcome != FileRead::Outcome::NotRegular};
  return {std::move(read.bytes), false};
}

}  // namespace verrowin
