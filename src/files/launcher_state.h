// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <optional>
#include <system_error>

namespace verrowin {

// What the launcher remembers for itself between runs. It is memory, not
// configuration of the game, so it lives in a file of its own and never in
// the settings file the engine shares.
enum class Remembered { LastFolder, KitFolder };

// $XDG_STATE_HOME/verrowin-launcher/state.ini when that variable holds an
// absolute path, else ~/.local/state/verrowin-launcher/state.ini.
std::filesystem::path launcherStateFile();

// The remembered folder, if the file holds one.
std::optional<std::filesystem::path> remembered(Remembered what);

// Remembers the folder (the file is replaced atomically); an error when the
// file cannot be written or cannot keep that path.
std::error_code remember(Remembered what, const std::filesystem::path& folder);

}  // namespace verrowin
