// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/disc/mounted_discs.h"

#include "model/disc/disc_folder.h"
#include "platform/mount_table.h"

namespace verrowin {

// Keeps the order of the mount points; with no disc among them the list is empty.
std::vector<MountedDisc> findMountedDiscs(const std::filesystem::path& mountTable) {
  std::vector<MountedDisc> discs;
  for (const std::filesystem::path& folder : mediaMountPoints(mountTable)) {
    if (!isDisc(folder.string())) continue;
    const std::string name = folder.filename().string();
    // "/media/user/GAME" is labelled "GAME"; "/" has no last name and stands whole.
    discs.push_back({name.empty() ? folder.string() : name, folder});
  }
  return discs;
}

}  // namespace verrowin
