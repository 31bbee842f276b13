// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/mounted_discs.h"

#include "model/disc_test.h"
#include "model/launcher_model.h"
#include "platform/mount_table.h"

namespace verrowin {

// Narrows the media mount points in the mount table to the folders that pass isDisc and gives each
// a label. The free function does the folder listing; the member function of the same name runs it
// in the background and publishes the result from a completion on the main thread.
std::vector<MountedDisc> findMountedDiscs(const std::filesystem::path& mountTable) {
  std::vector<MountedDisc> discs;
  for (const std::filesystem::path& folder : mediaMountPoints(mountTable)) {
    if (!isDisc(folder.string())) continue;
    const std::string name = folder.filename().string();
    // A mount point such as "/" has an empty last name, so the whole path becomes the label.
    discs.push_back({name.empty() ? folder.string() : name, folder});
  }
  return discs;
}

void LauncherModel::findMountedDiscs() {
  if (m_findingMountedDiscs) return;
  // Holds false when no thread could start, so a later call can look again.
  m_findingMountedDiscs = inBackground(
      [this, table = m_tools.mountTable]() -> std::function<void()> {
        std::vector<MountedDisc> found = verrowin::findMountedDiscs(table);
        return [this, found = std::move(found)]() mutable {
          m_findingMountedDiscs = false;
          m_mountedDiscs = std::move(found);
          notify();
        };
      },
      Status::failure(MODEL_TEXT("Status", "Could not look for discs in the drives: %1")));
}

}  // namespace verrowin
