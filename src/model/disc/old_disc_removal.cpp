// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/disc/staged_disc.h"
#include "model/disc/unpack_checks.h"
#include "model/launcher_model.h"

namespace verrowin {

void LauncherModel::removeOldDisc(std::shared_ptr<OldDisc> old) {
  if (!old) return;
  // Without the lock, which the engine's build takes next, and waited for
  // by nothing: a launcher that ends first leaves the folder to the next
  // start's clean-up, as does a system that lets no thread start.
  (void)m_executor.runInBackground(
      [this, &executor = m_executor, alive = std::weak_ptr<int>(m_alive), old = std::move(old)] {
        std::optional<TreeFailure> failure = old->removeAtIdlePriority();
        if (!failure) return;
        executor.postToMain([this, alive, failure = std::move(*failure)] {
          // Work started since has a status of its own to show.
          if (!alive.expired() && idle()) setStatus(oldDiscNotRemoved(failure));
        });
      });
}

}  // namespace verrowin
