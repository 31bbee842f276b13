// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <bitset>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "files/ini_file.h"
#include "model/scaling.h"

namespace verrowin {

// The settings file's ten keys, in the fixed order a save writes them.
enum class SettingKey { Cd, SkipIntro, Fullscreen, RememberName, Smooth, Upscale, Gamepad, Pointer, Scale, Bars };
inline constexpr std::size_t settingKeyCount = 10;
using SettingKeys = std::bitset<settingKeyCount>;

inline SettingKeys allSettingKeys() { return SettingKeys().set(); }
// The ones the engine may change while the game runs.
SettingKeys pictureSettingKeys();
// The ten keys' names in the settings file, in their fixed order.
const std::array<std::string_view, settingKeyCount>& settingKeyNames();

// The game's ten settings as the settings file stores them.
struct Settings {
  std::string discPath;
  bool skipIntro = false;
  bool fullscreen = false;
  bool rememberName = true;
  bool smooth = true;
  bool xbr = false;
  bool gamepad = true;
  bool gamePointers = false;
  Scaling scaling = Scaling::Smooth;
  bool blurBars = true;

  // The settings a file holds; a missing key gives its default.
  static Settings readFrom(const KeyValues& file);
  // Sets all ten keys, in their fixed order; every other line stays.
  void writeTo(IniFile& file) const;
  // Takes these keys' values from the file; a key that is absent or
  // unrecognised keeps its value.
  void takeFrom(const KeyValues& file, SettingKeys keys);
  // Whether a value reads back from the file exactly as written: one
  // holding "#" (a comment follows), a line break, white space at an end
  // (trimmed away) or bytes that are not UTF-8 would not.
  static bool canStore(std::string_view value);

  bool operator==(const Settings&) const = default;
};

// How one launcher tells another writer's changes of the shared file from
// its own: each key's value as it last read or wrote it, and the keys its
// user changed since.
class SettingsMerge {
 public:
  // The file was read: these keys' values in it are the ones seen.
  void read(const KeyValues& file, SettingKeys keys = allSettingKeys());
  // Every key in the file is as this launcher just wrote it.
  void wrote(const KeyValues& file);
  void userChanged(SettingKey key) { m_userChanged.set(static_cast<std::size_t>(key)); }
  // The keys another writer changed: the file holds another value than the
  // one seen, and the user has not changed them here since. A key missing
  // from the file is nobody's change.
  SettingKeys changedElsewhere(const KeyValues& file) const;

 private:
  std::array<std::optional<std::string>, settingKeyCount> m_seen;
  SettingKeys m_userChanged;
};

}  // namespace verrowin
