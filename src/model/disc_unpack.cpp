// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/disc_unpack.h"

#include <algorithm>

#include "model/launcher_model.h"
#include "platform/child_process.h"

namespace verrowin {
namespace {

namespace fs = std::filesystem;

Status notTheGamesImage() {
  return Status::failure(MODEL_TEXT("Status", "That image is not the game's disc: there is no TOLVANE.EXE on it."));
}

// Whether the image would go with the disc folder when that is removed. A
// link standing in the folder's place is removed itself, so what it points
// to is not inside.
bool liesInside(const fs::path& image, const fs::path& folder) {
  std::error_code error;
  fs::path file = fs::weakly_canonical(image, error);
  if (error) return false;
  fs::path parent = fs::weakly_canonical(folder.parent_path(), error);
  if (error) return false;
  fs::path inside = parent / folder.filename();
  return std::mismatch(inside.begin(), inside.end(), file.begin(), file.end()).first == inside.end();
}

// The system's own words, as they were before there were patterns.
Status systemFailure(std::error_code error) { return Status::failure("%1", {error.message()}); }

}  // namespace

std::optional<Status> unpackWithKit(const fs::path& kit, const fs::path& image, const fs::path& disc) {
  ExitStatus status = LauncherModel::runKit(kit, {"extract", "--replace", image.string(), disc.string()}, std::nullopt);
  if (status == 0) return std::nullopt;
  if (status == 65) return notTheGamesImage();
  return Status::failure(
      MODEL_TEXT("Status", "Could not unpack that disc image. Is it a .iso, or a .zip with one inside?"));
}

std::optional<Status> unpackWithTools(const SystemTools& tools, const fs::path& image, const fs::path& disc) {
  if (liesInside(image, disc))
    return Status::failure(MODEL_TEXT(
        "Status",
        "That image lies in the launcher's own disc folder, which unpacking empties first. Move it elsewhere."));

  // remove_all takes a link in the folder's place away without following
  // it, and never follows the links inside.
  std::error_code ignored;
  fs::remove_all(disc, ignored);
  std::error_code error;
  fs::create_directories(disc, error);
  if (error) return systemFailure(error);

  // No -P: bsdtar itself refuses entries with ".." and strips leading "/",
  // so nothing lands outside the disc folder.
  ChildSpec tar;
  tar.executable = tools.bsdtar;
  tar.arguments = {"-xf", image.string(), "-C", disc.string()};
  tar.standardOutput = ChildStream::inherit();
  RunResult unpacked = runChild(tar);
  if (!unpacked.started()) return systemFailure(unpacked.startError);
  if (unpacked.status != 0) return Status::failure(MODEL_TEXT("Status", "Could not read that disc image."));

  // Discs keep their files read-only; the owner needs to replace them at
  // the next unpack.
  ChildSpec chmod;
  chmod.executable = tools.chmod;
  chmod.arguments = {"-R", "u+rwX", disc.string()};
  chmod.standardOutput = ChildStream::inherit();
  chmod.standardError = ChildStream::inherit();
  RunResult permitted = runChild(chmod);
  if (!permitted.started()) return systemFailure(permitted.startError);

  if (!LauncherModel::isDisc(disc.string())) return notTheGamesImage();
  return std::nullopt;
}

}  // namespace verrowin
