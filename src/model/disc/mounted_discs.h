// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace verrowin {

// A mounted file system that holds the game's TOLVANE.EXE directly.
struct MountedDisc {
  std::string label;  // the mount point's last name, as desktops name it after the volume
  std::filesystem::path folder;
  bool operator==(const MountedDisc&) const = default;
};

// The game's discs among the media in the mount table. Lists each
// candidate's folder, so only ever called off the main thread.
std::vector<MountedDisc> findMountedDiscs(const std::filesystem::path& mountTable);

}  // namespace verrowin
