// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/paths.h"
#include "model/launcher_model.h"

namespace verrowin {

void LauncherModel::checkEngine(bool thenBuild) {
  std::string disc = discPath();
  if (!isDisc(disc)) {
    setEngineMatches(std::nullopt);
    return;
  }

  if (const std::optional<std::filesystem::path>& kit = Paths::kit()) {
    inBackground([this, kit = *kit, engineDir = Paths::engineDir(), disc, thenBuild]() -> std::function<void()> {
      bool fits = runKit(kit, {"check", disc, engineDir.string()}, std::nullopt) == 0;
      return [this, disc, fits, thenBuild] { applyCheck(disc, fits, thenBuild); };
    });
    return;
  }

  std::optional<std::filesystem::path> engine = Paths::engine();
  if (!engine) {
    setEngineMatches(false);
    if (thenBuild) buildEngine();
    return;
  }
  inBackground([this, engine = *engine, disc, thenBuild]() -> std::function<void()> {
    ChildSpec command;
    command.executable = engine;
    command.arguments = {"--check", disc};
    const bool fits = runChild(command).status == 0;
    return [this, disc, fits, thenBuild] { applyCheck(disc, fits, thenBuild); };
  });
}

void LauncherModel::applyCheck(const std::string& disc, bool fits, bool thenBuild) {
  // The disc changed while this check ran: its own check answers for it.
  if (discPath() != disc) return;
  setEngineMatches(fits);
  if (!fits && thenBuild) buildEngine();
}

}  // namespace verrowin
