// SPDX-License-Identifier: GPL-3.0-or-later
#include <string_view>

#include "files/paths.h"
#include "model/launcher_model.h"
#include "platform/environment.h"
#include "platform/home.h"
#include "platform/log_file.h"

namespace verrowin {
namespace {

namespace fs = std::filesystem;

// make expands "$" in a command-line variable, so a disc label holding
// "$(...)" would run make functions; "$$" hands the Makefile a plain "$".
std::string makeVariable(std::string_view name, std::string_view value) {
  std::string argument(name);
  argument += '=';
  for (char c : value) {
    if (c == '$') argument += '$';
    argument += c;
  }
  return argument;
}

bool runMakeBuild(const fs::path& make, const fs::path& tree, const std::string& disc, const fs::path& log) {
  ChildSpec command;
  command.executable = make;
  command.arguments = {"-C", tree.string(), "engine-into-app", makeVariable("CD", disc)};
  command.environment = environmentWith("PATH", "/opt/homebrew/bin:/usr/local/bin:/usr/bin:/bin:/usr/sbin:/sbin");
  return runLogged(std::move(command), log) == 0;
}

}  // namespace

bool LauncherModel::canBuild(bool discIsValid) const {
  // The flags first, then the kit (found once), and the source tree last.
  return !m_busy && !m_building && !m_playing && discIsValid && (Paths::kit() || Paths::sourceRoot());
}

void LauncherModel::buildEngine() {
  // One build at a time: a second one would write into the same engine
  // folder and log while the first still runs.
  if (m_building) return;

  if (const std::optional<fs::path>& kit = Paths::kit()) {
    setBuilding(true);
    setStatus(Status::progress(
        MODEL_TEXT("Status", "Recompiling the game from your disc\u2026 (one to three minutes the first time)")));
    fs::path log = Paths::support() / "engine-build.log";
    inBackground([this, kit = *kit, engineDir = Paths::engineDir(), disc = discPath(), log]() -> std::function<void()> {
      bool succeeded = runKit(kit, {"build", disc, engineDir.string()}, log) == 0;
      return [this, succeeded, log] { built(succeeded, log); };
    });
    return;
  }

  std::optional<fs::path> tree = Paths::sourceRoot();
  if (!tree) {
    setStatus(
        Status::failure(MODEL_TEXT("Status",
                                   "This disc needs its own engine, and this app does not know where its source is. "
                                   "Run: make app CD=<disc folder>")));
    return;
  }
  setBuilding(true);
  setStatus(Status::progress(MODEL_TEXT("Status", "Recompiling the game from your disc\u2026")));
  inBackground([this, make = m_tools.make, tree = *tree, disc = discPath()]() -> std::function<void()> {
    fs::path log = tree / "build" / "launcher-build.log";
    bool succeeded = runMakeBuild(make, tree, disc, log);
    return [this, succeeded, log] { built(succeeded, log); };
  });
}

void LauncherModel::built(bool succeeded, const fs::path& log) {
  setBuilding(false);
  if (succeeded) {
    setStatus(Status::quiet(MODEL_TEXT("Status", "Engine built for this disc.")));
    // Never with a build: an engine that still does not fit ends here.
    checkEngine(false);
    return;
  }
  setEngineMatches(false);
  setStatus(Status::failure(MODEL_TEXT("Status", "The build failed. See %1"), {abbreviatingWithTilde(log.string())}));
}

}  // namespace verrowin
