// SPDX-License-Identifier: GPL-3.0-or-later
// The build kit: its command line, and the folder the user chooses for it.
#include "model/kit.h"

#include "files/kit_folder.h"
#include "files/launcher_state.h"
#include "model/launcher_model.h"
#include "platform/capped_log.h"

namespace verrowin {

ChildSpec kitCommand(const std::filesystem::path& kit, const std::vector<std::string>& arguments) {
  ChildSpec command;
  command.executable = kitInterpreter(kit);
  // Isolated mode keeps our environment from configuring the kit's
  // interpreter; -B keeps it from writing bytecode into the kit.
  command.arguments = {"-I", "-B", (kit / "verrowin_kit.py").string()};
  command.arguments.insert(command.arguments.end(), arguments.begin(), arguments.end());
  return command;
}

ExitStatus runKit(const std::filesystem::path& kit, const std::vector<std::string>& arguments,
                  const std::optional<std::filesystem::path>& log) {
  return runLogged(kitCommand(kit, arguments), log);
}

namespace {

Status waitingFor(bool unpacking, bool building) {
  if (unpacking)
    return Status::progress(MODEL_TEXT("Status", "The build kit folder will be used once the unpack has ended."));
  if (building)
    return Status::progress(MODEL_TEXT("Status", "The build kit folder will be used once the build has ended."));
  return Status::progress(MODEL_TEXT("Status", "The build kit folder will be used once the game has ended."));
}

}  // namespace

void LauncherModel::useKitFolder(const std::filesystem::path& folder) {
  if (std::optional<std::string> missing = missingKitPart(folder)) {
    setStatus(Status::failure(MODEL_TEXT("Status", "That folder is not a build kit: it has no %1."), {*missing}));
    return;
  }
  const std::error_code notRemembered = remember(Remembered::KitFolder, folder);
  // Work under way keeps the kit it started with, so that no unpack or
  // build changes hands in its middle.
  if (idle()) {
    adoptKit(folder);
  } else {
    m_kitWaiting = folder;
    setStatus(waitingFor(busy(), building()));
  }
  // Used all the same: only the next start goes without it.
  if (notRemembered)
    setStatus(Status::failure(MODEL_TEXT("Status", "Could not remember the build kit folder: %1"),
                              {notRemembered.message()}));
}

void LauncherModel::adoptKit(std::filesystem::path folder) {
  m_kitWaiting.reset();
  setKit(std::move(folder));
  setStatus(Status::quiet(MODEL_TEXT("Status", "Build kit folder set.")));
  // The engine this kit builds lies elsewhere, and the kit answers for it.
  checkEngine(false);
}

}  // namespace verrowin
