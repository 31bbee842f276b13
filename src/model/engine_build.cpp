// SPDX-License-Identifier: GPL-3.0-or-later
#include <set>
#include <string_view>

#include "files/paths.h"
#include "model/build_estimate.h"
#include "model/kit.h"
#include "model/launcher_model.h"
#include "platform/capped_log.h"
#include "platform/environment.h"
#include "platform/home.h"
#include "platform/sandbox.h"
#include "platform/self_location.h"
#include "platform/tool_lookup.h"
#include "platform/tree_removal.h"

namespace verrowin {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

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

ChildSpec makeCommand(const fs::path& make, const fs::path& tree, const std::string& disc) {
  ChildSpec command;
  command.executable = make;
  command.arguments = {"-C", tree.string(), "engine-into-app", makeVariable("CD", disc)};
  command.environment = environmentWith("PATH", buildSearchPath(insideSandbox()));
  return command;
}

std::set<fs::path> entriesOf(const fs::path& folder) {
  std::set<fs::path> entries;
  std::error_code error;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder, error)) entries.insert(entry.path());
  return entries;
}

// A cancelled kit build's partial output: whatever it added to the engine
// folder. What was there before, the old engine, stays.
std::optional<Status> removeAdded(const fs::path& folder, const std::set<fs::path>& before) {
  for (const fs::path& entry : entriesOf(folder)) {
    if (before.contains(entry)) continue;
    if (std::optional<TreeFailure> failure = removeTree(entry))
      return Status::failure(MODEL_TEXT("Status", "Cancelled, but could not remove %1: %2"),
                             {abbreviatingWithTilde(failure->where.string()), failure->error.message()});
  }
  return std::nullopt;
}

// Neither a kit nor a source tree: the next step the user can take.
Status noWayToBuild() {
#ifdef __APPLE__
  return Status::failure(MODEL_TEXT("Status",
                                    "This disc needs its own engine, and this app does not know where its source is. "
                                    "Run: make app CD=<disc folder>"));
#else
  // The engine row tells what a kit is and offers to choose one.
  return Status::failure(MODEL_TEXT("Status", "This disc needs its engine built, and no build kit was found."));
#endif
}

}  // namespace

// What one build runs, decided on the main thread.
struct LauncherModel::Build {
  ChildSpec command;
  fs::path log;
  bool withKit = false;
};

bool LauncherModel::canBuild(bool discIsValid) const {
  // The flags first, then the kit or the source tree.
  return idle() && discIsValid && knowsHowToBuild();
}

bool LauncherModel::knowsHowToBuild() const {
  // The kit first (found once), the source tree's file read last.
  return m_kit || sourceRoot();
}

void LauncherModel::buildEngine() {
  // One build at a time: a second one would write into the same engine
  // folder and log while the first still runs.
  if (building()) return;
  // Never under the running game: the engine file stays as it is until
  // the game has ended, and the build then follows.
  if (playing()) {
    m_buildAfterGame = true;
    setStatus(Status::progress(MODEL_TEXT("Status", "The engine will be built once the game has ended.")));
    return;
  }

  Build build;
  Status started;
  if (const std::optional<fs::path>& kit = m_kit) {
    build = {kitCommand(*kit, {"build", discPath(), m_locations.engineDir().string()}),
             m_locations.support() / "engine-build.log", true};
    started = Status::progress(
        MODEL_TEXT("Status", "Recompiling the game from your disc\u2026 (one to three minutes the first time)"));
  } else if (std::optional<fs::path> tree = sourceRoot()) {
    build = {makeCommand(m_tools.make, *tree, discPath()), *tree / "build" / "launcher-build.log", false};
    started = Status::progress(MODEL_TEXT("Status", "Recompiling the game from your disc\u2026"));
  } else {
    setStatus(noWayToBuild());
    return;
  }

  // The kit or make keeps the folder's lock while it runs, even when the
  // launcher is gone; another launcher meanwhile is refused at once.
  startWork(
      FolderWork::Building, started,
      [this, build = std::move(build)](const WorkHandle& work) mutable -> Background {
        setFailureLog(std::nullopt, {});
        build.command.lock = work.lock();
        return [this, build = std::move(build), work]() -> std::function<void()> { return runBuild(build, work); };
      },
      Status::failure(MODEL_TEXT("Status", "Could not build the engine: %1")));
}

std::function<void()> LauncherModel::runBuild(const Build& build, const WorkHandle& work) {
  // Only a kit builds into the engine folder.
  const std::set<fs::path> before = build.withKit ? entriesOf(m_locations.engineDir()) : std::set<fs::path>();
  std::optional<std::chrono::seconds> estimate =
      build.withKit ? lastBuildDuration(m_locations.support()) : std::nullopt;
  const Clock::time_point start = Clock::now();
  auto elapsed = [start] { return std::chrono::duration_cast<std::chrono::seconds>(Clock::now() - start); };

  CappedLog log(build.log);
  ChildWatch watch;
  watch.cancellation = work.cancellation();
  watch.tick = [&] {
    const LogLines& lines = log.lines();
    // A kit writes stage lines; make's own lines are shown as they come.
    bool stage = build.withKit && !lines.latestStage.empty();
    WorkProgress progress;
    progress.latestLine = stage ? lines.latestStage : lines.latest;
    progress.estimate = estimate;
    work.report(std::move(progress));
  };
  RunResult result = runLogged(build.command, &log, watch);

  if (result.cancelled) {
    std::optional<Status> left = build.withKit ? removeAdded(m_locations.engineDir(), before) : std::nullopt;
    return [this, left] { buildCancelled(left); };
  }
  bool succeeded = result.started() && result.status == 0;
  if (succeeded && build.withKit) rememberBuildDuration(m_locations.support(), elapsed());
  std::vector<std::string> tail;
  if (!succeeded) tail = lastLines(build.log, failureLogTailLines);
  return [this, succeeded, log = build.log, tail = std::move(tail)] { built(succeeded, log, tail); };
}

void LauncherModel::built(bool succeeded, const fs::path& log, std::vector<std::string> logTail) {
  if (succeeded) {
    setStatus(Status::quiet(MODEL_TEXT("Status", "Engine built for this disc.")));
    // Never with a build: an engine that still does not fit ends here.
    checkEngine(false);
    return;
  }
  setEngineMatches(false);
  setFailureLog(log, std::move(logTail));
  setStatus(Status::failure(MODEL_TEXT("Status", "The build failed. See %1"), {abbreviatingWithTilde(log.string())}));
}

void LauncherModel::buildCancelled(std::optional<Status> removalFailure) {
  setStatus(removalFailure ? *removalFailure : Status::quiet(MODEL_TEXT("Status", "Cancelled.")));
  // The old engine is still there: whether it fits is asked again.
  checkEngine(false);
}

}  // namespace verrowin
