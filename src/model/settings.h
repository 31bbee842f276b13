// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

#include "files/ini_file.h"
#include "model/scaling.h"

namespace verrowin {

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
  static Settings readFrom(const IniFile& file);
  // Sets all ten keys, in their fixed order; every other line stays.
  void writeTo(IniFile& file) const;
  // The picture settings the engine may change while the game runs, taken
  // from the file; a key that is absent or unrecognised keeps its value.
  void takePictureSettingsFrom(const IniFile& file);
  // Whether a value reads back from the file exactly as written: one
  // holding "#" (a comment follows), a line break, white space at an end
  // (trimmed away) or bytes that are not UTF-8 would not.
  static bool canStore(std::string_view value);

  bool operator==(const Settings&) const = default;
};

}  // namespace verrowin
