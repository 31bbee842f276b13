// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/settings.h"

#include "files/text.h"

namespace verrowin {
namespace {

const char* onOff(bool value) { return value ? "1" : "0"; }

// The keys whose stored words are not flags: each is true only for one
// exact word ("bars" the other way round: false only for one).
bool isExactly(const IniFile& file, const char* key, std::string_view word, bool absent) {
  std::optional<std::string> value = file.string(key);
  return value ? *value == word : absent;
}

bool isNot(const IniFile& file, const char* key, std::string_view word, bool absent) {
  std::optional<std::string> value = file.string(key);
  return value ? *value != word : absent;
}

Scaling scalingIn(const IniFile& file, Scaling fallback) {
  std::optional<std::string> value = file.string("scale");
  if (!value) return fallback;
  return scalingFromRawValue(*value).value_or(fallback);
}

}  // namespace

Settings Settings::readFrom(const IniFile& file) {
  // Each key missing or unreadable keeps its default.
  Settings settings;
  settings.discPath = file.string("cd").value_or("");
  settings.skipIntro = file.flag("skip_intro", settings.skipIntro);
  settings.rememberName = file.flag("remember_name", settings.rememberName);
  settings.gamepad = file.flag("gamepad", settings.gamepad);
  settings.gamePointers = isExactly(file, "pointer", "game", settings.gamePointers);
  settings.takePictureSettingsFrom(file);
  return settings;
}

void Settings::writeTo(IniFile& file) const {
  file.set("cd", discPath);
  file.set("skip_intro", onOff(skipIntro));
  file.set("fullscreen", onOff(fullscreen));
  file.set("remember_name", onOff(rememberName));
  file.set("smooth", onOff(smooth));
  file.set("upscale", xbr ? "xbr" : "off");
  file.set("gamepad", onOff(gamepad));
  file.set("pointer", gamePointers ? "game" : "plain");
  file.set("scale", rawValue(scaling));
  file.set("bars", blurBars ? "blur" : "black");
}

void Settings::takePictureSettingsFrom(const IniFile& file) {
  fullscreen = file.flag("fullscreen", fullscreen);
  smooth = file.flag("smooth", smooth);
  xbr = isExactly(file, "upscale", "xbr", xbr);
  scaling = scalingIn(file, scaling);
  blurBars = isNot(file, "bars", "black", blurBars);
}

bool Settings::canStore(std::string_view value) {
  if (!isValidUtf8(value) || value.find('\n') != std::string_view::npos) return false;
  std::string line = "cd=" + std::string(value);
  auto parsed = IniFile::parse(line);
  return parsed && parsed->second == value;
}

}  // namespace verrowin
