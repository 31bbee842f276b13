// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace verrowin {

// The settings file's key=value lines as read: the whole file to rewrite
// (IniFile), or the values of a few keys alone (IniValues).
class KeyValues {
 public:
  virtual ~KeyValues() = default;

  // The value of the last line that carries the key.
  virtual std::optional<std::string> string(std::string_view key) const = 0;
  // The value read as a switch: a non-zero integer, yes, true or on (in any
  // case) is on; anything else off; the default when the key is absent.
  bool flag(std::string_view key, bool defaultValue) const;

 protected:
  KeyValues() = default;
  KeyValues(const KeyValues&) = default;
  KeyValues& operator=(const KeyValues&) = default;
  KeyValues(KeyValues&&) = default;
  KeyValues& operator=(KeyValues&&) = default;
};

// The settings file's text, when it is one: absent, unreadable, not UTF-8
// or larger than any settings file give none, the unreadable ones saying
// so (their bytes are kept aside before a rewrite replaces them).
struct SettingsText {
  std::optional<std::string> text;
  bool unreadable = false;
};
SettingsText readSettingsText(const std::filesystem::path& path);

}  // namespace verrowin
