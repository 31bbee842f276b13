// SPDX-License-Identifier: GPL-3.0-or-later
#include <sys/stat.h>

#include "files/paths.h"
#include "model/disc/staged_disc.h"
#include "model/disc/unpack.h"
#include "model/disc/unpack_checks.h"
#include "model/disc/unusable_path.h"
#include "model/launcher_model.h"
#include "platform/folder_lock.h"
#include "platform/home.h"

namespace verrowin {
namespace {

Status unstorablePath() {
  return Status::failure(MODEL_TEXT("Status",
                                    "The settings file cannot keep that folder's path: it holds \"#\", a line break, a "
                                    "space at its end or bytes that are not UTF-8."));
}

}  // namespace

void LauncherModel::useFolder(const std::filesystem::path& folder) {
  if (std::optional<Status> refusal = refusalOfTooLongPath(folder)) {
    setStatus(*refusal);
    return;
  }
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

std::optional<std::string> LauncherModel::discImage() const {
  if (!m_discUnpackedFrom || m_discUnpackedFrom->disc != discPath()) return std::nullopt;
  return m_discUnpackedFrom->image;
}

void LauncherModel::clearUnpackLeftovers() {
  DiscPlaces places(m_locations.disc());
  // Looked for first, so that a start with nothing left over takes no
  // lock and makes no support folder.
  if (!hasLeftovers(places)) return;
  FolderLock::Attempt attempt = FolderLock::take(m_locations.support(), FolderWork::Unpacking);
  if (!attempt.lock) return;  // another launcher's unpack, still under way
  if (std::optional<TreeFailure> failure = clearLeftovers(places)) setStatus(couldNotRemove(*failure));
}

void LauncherModel::useImage(const std::filesystem::path& image) {
  if (busy()) return;
  if (std::optional<Status> refusal = refusalOfTooLongPath(image)) {
    setStatus(*refusal);
    return;
  }
  const std::filesystem::path& disc = m_locations.disc();
  if (!Settings::canStore(disc.string())) {
    setStatus(unstorablePath());
    return;
  }
  // The lock is held until the settings name the new disc; each child
  // doing the work keeps it too, so a killed launcher leaves it to them.
  m_imageUnpacking = image;
  startWork(
      FolderWork::Unpacking, Status::progress(MODEL_TEXT("Status", "Unpacking %1\u2026"), {image.filename().string()}),
      [this, image, disc, kit = m_kit, tools = m_tools](const WorkHandle& work) -> Background {
        return [this, job = UnpackJob{image, disc, discPath(), work}, kit, tools]() -> std::function<void()> {
          UnpackOutcome outcome = kit ? unpackWithKit(*kit, job) : unpackWithTools(tools, job);
          return [this, outcome, disc = job.disc] { unpacked(outcome, disc); };
        };
      },
      Status::failure(MODEL_TEXT("Status", "Could not unpack: %1")));
}

void LauncherModel::unpacked(const UnpackOutcome& outcome, const std::filesystem::path& disc) {
  if (!outcome.unpacked) {
    setStatus(*outcome.status);
    return;
  }
  m_discUnpackedFrom = UnpackedFrom{disc.string(), m_imageUnpacking.filename().string()};
  setDiscPath(disc.string());
  setStatus(outcome.status.value_or(Status::quiet(MODEL_TEXT("Status", "Disc unpacked."))));
  // The lock is let go by now: the removal runs outside it.
  removeOldDisc(outcome.oldDisc);
  checkEngine(true);
}

}  // namespace verrowin
