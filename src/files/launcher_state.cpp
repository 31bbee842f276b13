// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/launcher_state.h"

#include <string>

#include "files/ini_file.h"
#include "platform/home.h"

namespace verrowin {
namespace {

const char* keyOf(Remembered what) { return what == Remembered::LastFolder ? "lastFolder" : "kitFolder"; }

}  // namespace

std::filesystem::path launcherStateFile() {
  return xdgFolder("XDG_STATE_HOME", ".local/state") / "verrowin-launcher" / "state.ini";
}

std::optional<std::filesystem::path> remembered(Remembered what) {
  std::optional<std::string> value = IniFile(launcherStateFile()).string(keyOf(what));
  if (!value || value->empty()) return std::nullopt;
  return std::filesystem::path(*value);
}

std::error_code remember(Remembered what, const std::filesystem::path& folder) {
  const std::string value = folder.string();
  const std::filesystem::path file = launcherStateFile();
  IniFile state(file);
  state.set(keyOf(what), value);
  // The file's own rules decide what it can keep (a line break ends the
  // value, a "#" starts a comment, outer spaces go): a path that would not
  // read back is refused.
  if (value.find_first_of("\r\n") != std::string::npos || state.string(keyOf(what)) != value)
    return std::make_error_code(std::errc::invalid_argument);
  return state.write(file);
}

}  // namespace verrowin
