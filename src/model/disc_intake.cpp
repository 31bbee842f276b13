// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/paths.h"
#include "model/disc_unpack.h"
#include "model/launcher_model.h"

namespace verrowin {

void LauncherModel::useFolder(const std::filesystem::path& folder) {
  std::string path = folder.string();
  if (!isDisc(path)) {
    setStatus(
        Status::failure(MODEL_TEXT("Status", "That folder is not the game's disc: there is no TOLVANE.EXE in it.")));
    return;
  }
  if (!Settings::canStore(path)) {
    setStatus(Status::failure(
        MODEL_TEXT("Status",
                   "The settings file cannot keep that folder's path: it holds \"#\", a line break, a space at its "
                   "end or bytes that are not UTF-8.")));
    return;
  }
  setDiscPath(path);
  setStatus(Status::quiet(MODEL_TEXT("Status", "Disc folder set.")));
  checkEngine(true);
}

void LauncherModel::useImage(const std::filesystem::path& image) {
  setBusy(true);
  setStatus(Status::progress(MODEL_TEXT("Status", "Unpacking %1\u2026"), {image.filename().string()}));
  inBackground([this, image, disc = Paths::disc(), kit = Paths::kit(), tools = m_tools]() -> std::function<void()> {
    std::optional<Status> failure = kit ? unpackWithKit(*kit, image, disc) : unpackWithTools(tools, image, disc);
    return [this, disc, failure] {
      setBusy(false);
      if (failure) {
        setStatus(*failure);
        return;
      }
      setDiscPath(disc.string());
      setStatus(Status::quiet(MODEL_TEXT("Status", "Disc unpacked.")));
      checkEngine(true);
    };
  });
}

}  // namespace verrowin
