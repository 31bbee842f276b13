// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "files/key_values.h"

namespace verrowin {

// The values of a few keys of the settings file, read as IniFile reads
// them (the last line with the key wins) but without keeping its lines:
// all a start needs. A 100,000-line file kept as its lines made a start
// 1.4 times a plain one (bench/settings_bench), most of it in allocations.
class IniValues final : public KeyValues {
 public:
  IniValues(const std::filesystem::path& path, std::span<const std::string_view> keys);

  // Only the keys given are known.
  std::optional<std::string> string(std::string_view key) const override;

 private:
  std::vector<std::pair<std::string_view, std::optional<std::string>>> m_values;
};

}  // namespace verrowin
