// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/paths.h"
#include "model/kit.h"
#include "model/launcher_model.h"
#include "platform/system_limit.h"

namespace verrowin {
namespace {

Status cannotCheck(std::vector<std::string> reason = {}) {
  return Status::failure(MODEL_TEXT("Status", "Could not check the engine: %1"), std::move(reason));
}

}  // namespace

void LauncherModel::checkEngine(bool thenBuild) {
  m_checkToRetry = false;
  std::string disc = discPath();
  if (!isDisc(disc)) {
    setEngineMatches(std::nullopt);
    return;
  }

  ChildSpec command;
  if (const std::optional<std::filesystem::path>& kit = m_kit) {
    command = kitCommand(*kit, {"check", disc, m_locations.engineDir().string()});
  } else if (std::optional<std::filesystem::path> engine = m_locations.engine(m_kit)) {
    command.executable = *engine;
    command.arguments = {"--check", disc};
  } else {
    setEngineMatches(false);
    if (thenBuild) buildEngine();
    return;
  }
  const bool started = inBackground(
      [this, command = std::move(command), disc, thenBuild, kit = m_kit]() -> std::function<void()> {
        RunResult check = runChild(command);
        return [this, disc, check, thenBuild, kit] {
          // The kit changed while this check ran: its own check answers.
          if (kit == m_kit) applyCheck(disc, check, thenBuild);
        };
      },
      cannotCheck());
  if (!started) {
    setEngineMatches(std::nullopt);
    m_checkToRetry = true;
  }
}

void LauncherModel::applyCheck(const std::string& disc, const RunResult& check, bool thenBuild) {
  // The disc changed while this check ran: its own check answers for it.
  if (discPath() != disc) return;
  // A limit of the system says nothing about the engine: no answer yet,
  // and no build. A checker that is missing or cannot run does not fit.
  if (!check.started() && isSystemLimit(check.startError)) {
    setStatus(cannotCheck({check.startError.message()}));
    setEngineMatches(std::nullopt);
    m_checkToRetry = true;
    return;
  }
  if (m_status.pattern == cannotCheck().pattern) setStatus(Status());
  const bool fits = check.status == 0;
  m_engineCheckedFor = disc;
  setEngineMatches(fits);
  if (!fits && thenBuild) buildEngine();
}

void LauncherModel::retryUndeterminedCheck() {
  if (m_checkToRetry) checkEngine(false);
}

}  // namespace verrowin
