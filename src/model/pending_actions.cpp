// Placeholder bodies until the actions land in files of their own.
#include "model/launcher_model.h"

namespace verrowin {

// Gives these LauncherModel actions bodies that change nothing: a call leaves the settings, the
// status and the busy flags as they were. The questions canBuild and canPlay answer false, and
// runKit answers -1 without starting a process.
void LauncherModel::useFolder(const std::filesystem::path&) {}
void LauncherModel::useImage(const std::filesystem::path&) {}
ExitStatus LauncherModel::runKit(const std::filesystem::path&, const std::vector<std::string>&,
                                 const std::optional<std::filesystem::path>&) {
  return -1;
}
void LauncherModel::checkEngine(bool) {}
bool LauncherModel::canBuild() const { return false; }
void LauncherModel::buildEngine() {}
bool LauncherModel::canPlay() const { return false; }
void LauncherModel::play() {}
void LauncherModel::applyCheck(const std::string&, bool, bool) {}
void LauncherModel::built(bool, const std::filesystem::path&) {}
void LauncherModel::gameEnded(ExitStatus) {}

}  // namespace verrowin
