// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

#include "model/launcher_model.h"
#include "model/settings.h"

namespace verrowin::testing {

// Two launchers' worth of settings that differ in every one of the ten keys.
inline Settings launcherPattern(char which) {
  Settings a;
  a.discPath = "/launcher/a";
  a.skipIntro = true;
  a.fullscreen = true;
  a.rememberName = false;
  a.smooth = false;
  a.xbr = true;
  a.gamepad = false;
  a.gamePointers = true;
  a.scaling = Scaling::Crt;
  a.blurBars = false;
  if (which == 'a') return a;
  Settings b;
  b.discPath = "/launcher/b";
  b.scaling = Scaling::Nearest;
  return b;
}

// The engine's own lines that a settings file carries before the
// launcher's keys; every save must keep them byte for byte.
inline std::string engineLines(int count) {
  std::string lines = "# written by the engine\n";
  for (int i = 0; i < count; ++i)
    lines += "engine_option_" + std::to_string(i) + " = " + std::string(400, 'a' + i % 26) + " # kept\n";
  return lines;
}

// Assigns every setting, each assignment a save of its own, as a user
// going through the whole window would.
inline void assignAll(LauncherModel& model, const Settings& settings) {
  model.setDiscPath(settings.discPath);
  model.setSkipIntro(settings.skipIntro);
  model.setFullscreen(settings.fullscreen);
  model.setRememberName(settings.rememberName);
  model.setSmooth(settings.smooth);
  model.setXbr(settings.xbr);
  model.setGamepad(settings.gamepad);
  model.setGamePointers(settings.gamePointers);
  model.setScaling(settings.scaling);
  model.setBlurBars(settings.blurBars);
}

}  // namespace verrowin::testing
