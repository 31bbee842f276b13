// SPDX-License-Identifier: GPL-3.0-or-later
#include <sys/stat.h>

#include "files/paths.h"
#include "model/disc_staging.h"
#include "model/disc_unpack.h"
#include "model/folder_busy.h"
#include "model/launcher_model.h"
#include "model/unpack_checks.h"
#include "platform/folder_lock.h"
#include "platform/home.h"

namespace verrowin {
namespace {

// Takes a disc into the model, either from a folder the user chose or by unpacking an image in the
// background. Both routes refuse a path the settings cannot keep, and both end by setting the disc
// path before checkEngine(true), which reads it and may start a build. An unpack also holds the
// support folder's lock and the busy flag from before its job starts until its follow-up has run
// or the start has failed.
Status unstorablePath() {
  return Status::failure(MODEL_TEXT("Status",
                                    "The settings file cannot keep that folder's path: it holds \"#\", a line break, a "
                                    "space at its end or bytes that are not UTF-8."));
}

}  // namespace

// Both refusals return before setDiscPath, so the disc chosen earlier stays in use.
void LauncherModel::useFolder(const std::filesystem::path& folder) {
  std::string path = folder.string();
  if (!isDisc(path)) {
    setStatus(
        Status::failure(MODEL_TEXT("Status", "That folder is not the game's disc: there is no TOLVANE.EXE in it.")));
    return;
  }
  if (!Settings::canStore(path)) {
    setStatus(unstorablePath());
    return;
  }
  setDiscPath(path);
  setStatus(Status::quiet(MODEL_TEXT("Status", "Disc folder set.")));
  checkEngine(true);
}

// The record counts only while the disc path is still the folder it was made for; choosing another
// folder hides the image's name without clearing the record.
std::optional<std::string> LauncherModel::discImage() const {
  if (!m_discUnpackedFrom || m_discUnpackedFrom->disc != discPath()) return std::nullopt;
  return m_discUnpackedFrom->image;
}

void LauncherModel::clearUnpackLeftovers() {
  DiscPlaces places(Paths::disc());
  // Looked for first, so that a start with nothing left over takes no
  // lock and makes no support folder.
  if (!hasLeftovers(places)) return;
  FolderLock::Attempt attempt = FolderLock::take(Paths::support(), FolderWork::Unpacking);
  if (!attempt.lock) return;  // another launcher's unpack, still under way
  // The attempt still owns the lock here and gives it up on return, so no other launcher can begin
  // an unpack during the clearing.
  if (std::optional<TreeFailure> failure = clearLeftovers(places)) setStatus(couldNotRemove(*failure));
}

void LauncherModel::useImage(const std::filesystem::path& image) {
  if (m_busy) return;
  const std::filesystem::path& disc = Paths::disc();
  // Asked before the lock and the long unpack, since a disc at a path the settings cannot keep
  // would be of no use afterwards.
  if (!Settings::canStore(disc.string())) {
    setStatus(unstorablePath());
    return;
  }
  FolderLock::Attempt attempt = FolderLock::take(Paths::support(), FolderWork::Unpacking);
  if (!attempt.lock) {
    setStatus(attempt.busy ? folderBusy(attempt) : cannotWriteTo(Paths::support(), attempt.error));
    return;
  }
  // Held until the settings name the new disc; each child doing the work
  // keeps it too, so a killed launcher leaves it to them.
  auto lock = std::make_shared<FolderLock>(std::move(*attempt.lock));
  std::shared_ptr<Cancellation> work = startCancellableWork();
  m_imageUnpacking = image;
  setBusy(true);
  setStatus(Status::progress(MODEL_TEXT("Status", "Unpacking %1\u2026"), {image.filename().string()}));

  std::function<void(WorkProgress)> report = progressReporter(work);
  // Measured with each report, so that the view can tell the rate.
  auto elapsed = [start = std::chrono::steady_clock::now()] {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
  };
  // The job carries only a plain pointer to the cancellation; the background function captures the
  // shared `work` as well, which keeps it alive while the job runs.
  UnpackJob job{image,
                disc,
                discPath(),
                lock->descriptor(),
                work.get(),
                [report, elapsed](std::uint64_t done, std::uint64_t total) {
                  WorkProgress progress;
                  progress.bytesDone = done;
                  progress.bytesTotal = total;
                  progress.elapsed = elapsed();
                  report(std::move(progress));
                },
                [report] {
                  WorkProgress progress;
                  progress.finishing = true;
                  report(std::move(progress));
                }};
  // The kit and tools are copied in, so a change of m_kit meanwhile does not affect this unpack.
  // The function returned at the end applies the outcome to the model and takes the lock along.
  const bool started = inBackground(
      [this, job = std::move(job), kit = m_kit, tools = m_tools, work, lock]() mutable -> std::function<void()> {
        UnpackOutcome outcome = kit ? unpackWithKit(*kit, job) : unpackWithTools(tools, job);
        return [this, outcome, disc = job.disc, image = job.image, lock = std::move(lock)]() mutable {
          endCancellableWork();
          setBusy(false);
          if (!outcome.unpacked) {
            // Relies on a failed outcome carrying a status; one without it must not be returned by
            // either unpack function.
            setStatus(*outcome.status);
            return;
          }
          // Only the image's file name is kept: "/discs/game.iso" is remembered as "game.iso".
          m_discUnpackedFrom = UnpackedFrom{disc.string(), image.filename().string()};
          setDiscPath(disc.string());
          // A status beside a done unpack, such as an old disc that could not be removed, takes
          // the place of the plain success message.
          setStatus(outcome.status.value_or(Status::quiet(MODEL_TEXT("Status", "Disc unpacked."))));
          // The engine's check and build take the lock of their own.
          lock.reset();
          checkEngine(true);
        };
      },
      Status::failure(MODEL_TEXT("Status", "Could not unpack: %1")));
  // Without a background run no follow-up comes to end the work, so the cancellable work and the
  // busy flag are undone here.
  if (!started) {
    endCancellableWork();
    setBusy(false);
  }
}

}  // namespace verrowin
