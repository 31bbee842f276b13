// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/ini_values.h"

#include <algorithm>

#include "files/ini_file.h"
#include "files/text.h"

namespace verrowin {

// Picks the values of the wanted keys out of the settings text: the constructor lists the keys
// without values, then lets the parsed lines fill them in, and string() searches that list alone.
IniValues::IniValues(const std::filesystem::path& path, std::span<const std::string_view> keys) {
  // The views are stored, not the characters, so the keys' text must outlive this object.
  for (std::string_view key : keys) m_values.emplace_back(key, std::nullopt);
  const SettingsText read = readSettingsText(path);
  if (!read.text) return;
  forEachLine(*read.text, [this](std::string_view line) {
    auto pair = IniFile::parse(line);
    if (!pair) return;
    auto wanted =
        std::find_if(m_values.begin(), m_values.end(), [&](const auto& value) { return value.first == pair->first; });
    if (wanted != m_values.end()) wanted->second = std::string(pair->second);
  });
}

std::optional<std::string> IniValues::string(std::string_view key) const {
  auto found = std::find_if(m_values.begin(), m_values.end(), [&](const auto& value) { return value.first == key; });
  return found == m_values.end() ? std::nullopt : found->second;
}

}  // namespace verrowin
