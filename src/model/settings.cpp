// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/settings.h"

#include "files/text.h"

namespace verrowin {
namespace {

// Moves the settings between the struct and the settings file through one table, keyRules, which
// pairs each key's name with a function that takes its value and one that gives its stored text.
// The table's index is the number of the SettingKey, and the same number is the key's bit in a
// SettingKeys set and its place in SettingsMerge, so the enum and the table have to change
// together. SettingsMerge compares stored texts, not parsed settings.
const char* onOff(bool value) { return value ? "1" : "0"; }

// The keys whose stored words are not flags: each is true only for one
// exact word ("bars" the other way round: false only for one).
bool isExactly(const KeyValues& file, const char* key, std::string_view word, bool absent) {
  // Only a missing key gives `absent`; every other word counts as false. With "upscale", "xbr"
  // gives true and "off" or an unknown word gives false.
  std::optional<std::string> value = file.string(key);
  return value ? *value == word : absent;
}

bool isNot(const KeyValues& file, const char* key, std::string_view word, bool absent) {
  // For "bars", "black" gives false, and "blur" or an unknown word gives true.
  std::optional<std::string> value = file.string(key);
  return value ? *value != word : absent;
}

Scaling scalingIn(const KeyValues& file, const char* key, Scaling fallback) {
  std::optional<std::string> value = file.string(key);
  if (!value) return fallback;
  // Unlike the one-word keys above, a text that names no case leaves the setting as it was.
  return scalingFromRawValue(*value).value_or(fallback);
}

// One key: how its value is taken from a file (absent or unrecognised, the
// setting keeps its value) and how it is written.
struct KeyRule {
  const char* key;
  // A plain function pointer, so the lambdas in the table can capture nothing and are handed their
  // own key.
  void (*take)(Settings&, const KeyValues&, const char* key);
  std::string (*stored)(const Settings&);
};

// In the order of SettingKey.
const KeyRule keyRules[settingKeyCount] = {
    {"cd", [](Settings& s, const KeyValues& f, const char* k) { s.discPath = f.string(k).value_or(s.discPath); },
     [](const Settings& s) { return s.discPath; }},
    {"skip_intro", [](Settings& s, const KeyValues& f, const char* k) { s.skipIntro = f.flag(k, s.skipIntro); },
     [](const Settings& s) -> std::string { return onOff(s.skipIntro); }},
    {"fullscreen", [](Settings& s, const KeyValues& f, const char* k) { s.fullscreen = f.flag(k, s.fullscreen); },
     [](const Settings& s) -> std::string { return onOff(s.fullscreen); }},
    {"remember_name",
     [](Settings& s, const KeyValues& f, const char* k) { s.rememberName = f.flag(k, s.rememberName); },
     [](const Settings& s) -> std::string { return onOff(s.rememberName); }},
    {"smooth", [](Settings& s, const KeyValues& f, const char* k) { s.smooth = f.flag(k, s.smooth); },
     [](const Settings& s) -> std::string { return onOff(s.smooth); }},
    {"upscale", [](Settings& s, const KeyValues& f, const char* k) { s.xbr = isExactly(f, k, "xbr", s.xbr); },
     [](const Settings& s) -> std::string { return s.xbr ? "xbr" : "off"; }},
    {"gamepad", [](Settings& s, const KeyValues& f, const char* k) { s.gamepad = f.flag(k, s.gamepad); },
     [](const Settings& s) -> std::string { return onOff(s.gamepad); }},
    {"pointer",
     [](Settings& s, const KeyValues& f, const char* k) { s.gamePointers = isExactly(f, k, "game", s.gamePointers); },
     [](const Settings& s) -> std::string { return s.gamePointers ? "game" : "plain"; }},
    {"scale", [](Settings& s, const KeyValues& f, const char* k) { s.scaling = scalingIn(f, k, s.scaling); },
     [](const Settings& s) { return std::string(rawValue(s.scaling)); }},
    {"bars", [](Settings& s, const KeyValues& f, const char* k) { s.blurBars = isNot(f, k, "black", s.blurBars); },
     [](const Settings& s) -> std::string { return s.blurBars ? "blur" : "black"; }},
};

}  // namespace

SettingKeys pictureSettingKeys() {
  SettingKeys keys;
  for (SettingKey key :
       {SettingKey::Fullscreen, SettingKey::Smooth, SettingKey::Upscale, SettingKey::Scale, SettingKey::Bars})
    keys.set(static_cast<std::size_t>(key));
  return keys;
}

const std::array<std::string_view, settingKeyCount>& settingKeyNames() {
  // Built once, at the first call. The views point at the table's string literals, which last as
  // long as the program.
  static const std::array<std::string_view, settingKeyCount> names = [] {
    std::array<std::string_view, settingKeyCount> all;
    for (std::size_t i = 0; i < settingKeyCount; ++i) all[i] = keyRules[i].key;
    return all;
  }();
  return names;
}

Settings Settings::readFrom(const KeyValues& file) {
  Settings settings;
  settings.takeFrom(file, allSettingKeys());
  return settings;
}

void Settings::writeTo(IniFile& file) const {
  for (const KeyRule& rule : keyRules) file.set(rule.key, rule.stored(*this));
}

void Settings::takeFrom(const KeyValues& file, SettingKeys keys) {
  for (std::size_t i = 0; i < settingKeyCount; ++i) {
    if (keys.test(i)) keyRules[i].take(*this, file, keyRules[i].key);
  }
}

bool Settings::canStore(std::string_view value) {
  // The line break is ruled out first because the check below parses a single line.
  if (!isValidUtf8(value) || value.find('\n') != std::string_view::npos) return false;
  std::string line = "cd=" + std::string(value);
  auto parsed = IniFile::parse(line);
  // A value with a space at its end comes back trimmed, compares unequal and is refused.
  return parsed && parsed->second == value;
}

void SettingsMerge::read(const KeyValues& file, SettingKeys keys) {
  for (std::size_t i = 0; i < settingKeyCount; ++i) {
    // A key missing from the file is stored as nullopt, and keys outside the set keep what was
    // seen before.
    if (keys.test(i)) m_seen[i] = file.string(keyRules[i].key);
  }
}

void SettingsMerge::wrote(const KeyValues& file) {
  read(file);
  // The user's changes are in the file now, so from here on a different value there is another
  // writer's.
  m_userChanged.reset();
}

SettingKeys SettingsMerge::changedElsewhere(const KeyValues& file) const {
  SettingKeys changed;
  for (std::size_t i = 0; i < settingKeyCount; ++i) {
    std::optional<std::string> value = file.string(keyRules[i].key);
    // With "1" seen and "0" in the file, the key counts as changed, unless the user changed it
    // here too. A key that was missing when last seen counts once it has a value. Nothing is
    // marked as seen here, so the same change is reported until read() or wrote() takes it in.
    changed[i] = value && value != m_seen[i] && !m_userChanged.test(i);
  }
  return changed;
}

}  // namespace verrowin
