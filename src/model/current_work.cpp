// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/current_work.h"

#include "files/paths.h"
#include "model/disc/unpack_checks.h"
#include "model/folder_busy.h"
#include "model/launcher_model.h"

namespace verrowin {
namespace {

Status refusal(const std::filesystem::path& support, FolderWork kind, const FolderLock::Attempt& attempt) {
  // An unpack is about writing into the support folder, so it names it.
  if (!attempt.busy && !attempt.notPlainFile && kind == FolderWork::Unpacking)
    return cannotWriteTo(support, attempt.error);
  return folderBusy(attempt);
}

}  // namespace

const WorkProgress& LauncherModel::progress() const {
  static const WorkProgress none;
  return m_work ? m_work->progress : none;
}

void LauncherModel::cancel() {
  if (canCancel()) m_work->cancellation->cancel();
}

bool LauncherModel::startWork(FolderWork kind, Status starting, const WorkJob& job, Status couldNotStart) {
  FolderLock::Attempt attempt = FolderLock::take(m_locations.support(), kind);
  if (!attempt.lock) {
    setStatus(refusal(m_locations.support(), kind, attempt));
    // Followed, so that the refusal goes once the work it waits for ends.
    if (attempt.busy) followForeignWork(true);
    return false;
  }
  auto lock = std::make_shared<FolderLock>(std::move(*attempt.lock));
  // The game is the user's to end, not ours.
  auto cancellation = kind == FolderWork::Playing ? nullptr : std::make_shared<Cancellation>();
  beginWork({kind, lock, cancellation, {}});
  setStatus(std::move(starting));

  auto report = [this, &executor = m_executor, alive = std::weak_ptr<int>(m_alive),
                 ours = std::weak_ptr<FolderLock>(lock)](WorkProgress progress) {
    executor.postToMain([this, alive, ours, progress = std::move(progress)]() mutable {
      std::shared_ptr<FolderLock> lock = ours.lock();
      if (alive.expired() || !lock || !m_work || m_work->lock != lock) return;
      m_work->progress = std::move(progress);
      notify();
    });
  };
  Background background = job(WorkHandle(lock->descriptor(), cancellation, std::move(report)));
  if (!background) {
    endWork();
    return false;
  }
  // The background keeps the lock open for as long as it runs, even when
  // the model goes; the completion lets go of it before its own steps,
  // which may take the lock again.
  const bool running = inBackground(
      [this, lock, background = std::move(background)]() mutable -> std::function<void()> {
        std::function<void()> completion = background();
        return [this, lock = std::move(lock), completion = std::move(completion)]() mutable {
          endWork();
          lock.reset();
          completion();
        };
      },
      std::move(couldNotStart));
  if (!running) endWork();
  return running;
}

void LauncherModel::watchWork(FolderWork kind, Background background, Status couldNotStart) {
  beginWork({kind, nullptr, nullptr, {}});
  const bool watched = inBackground(
      [this, background = std::move(background)]() -> std::function<void()> {
        std::function<void()> completion = background();
        return [this, completion = std::move(completion)] {
          endWork();
          completion();
        };
      },
      std::move(couldNotStart));
  if (!watched) endWork();
}

}  // namespace verrowin
