// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/disc/mounted_discs.h"
#include "model/launcher_model.h"

namespace verrowin {

void LauncherModel::findMountedDiscs() {
  // One search at a time: a call made while the flag is set starts nothing.
  if (m_findingMountedDiscs) return;
  m_findingMountedDiscs = inBackground(
      [this, table = m_tools.mountTable]() -> std::function<void()> {
        // Works on its own copy of the table's path; the members change only in the function it
        // returns. The qualifier is needed because the method's own name hides the free function.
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
