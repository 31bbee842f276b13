// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "files/paths.h"
#include "files/save_backups.h"
#include "files/saved_game.h"
#include "model/current_work.h"
#include "model/disc/disc_folder.h"
#include "model/disc/mounted_discs.h"
#include "model/kit.h"
#include "model/scaling.h"
#include "model/settings.h"
#include "model/status.h"
#include "model/system_tools.h"
#include "model/work_progress.h"
#include "platform/child_process.h"
#include "platform/executor.h"

namespace verrowin {

class GameOutput;
class OldDisc;
struct UnpackOutcome;

// The one model behind the window: the ten settings, the saves, the status
// line and what the launcher is doing. Touched on the main thread only;
// every assignment of a published field reaches the observers (reload()'s
// fields reach them once, together), and every assignment of a setting
// rewrites the settings file at once.
//
// Where each action lives, in src/model:
//   launcher_model.cpp   start, observers, the settings and their saving,
//                        reload(), the background runner
//   current_work.cpp     startWork(), cancel(): the one way work under the
//                        lock starts, and its end
//   foreign_work.cpp     work another launcher process holds the lock for
//   disc/                the disc's intake: intake.cpp (useFolder(),
//                        useImage(), an old unpack's leftovers),
//                        intake_from_outside.cpp (takeIn(), refuseDrop()),
//                        mounted_disc_search.cpp (findMountedDiscs()),
//                        old_disc_removal.cpp; off the main thread,
//                        unpack.cpp with staged_disc, bsdtar and
//                        unpack_checks; disc_folder.cpp (isDisc())
//   engine_check.cpp     checkEngine(), retryUndeterminedCheck()
//   engine_build.cpp     canBuild(), buildEngine(), with build_estimate
//   kit.cpp              useKitFolder(), runKit() and the kit's command line
//   playing.cpp          canPlay(), play(), with game_output (the log pump)
//   save_keeping.cpp     the saves' backup before a game, restoreSaves()
//   report_keeping.cpp   keepReport()
//   open_failure.cpp     reportOpenFailure()
class LauncherModel {
 public:
  using Observer = std::function<void()>;

  // Reads the settings, lists the saves and checks the engine.
  // The support folder, the files in it and the kit at start come from
  // `locations`.
  explicit LauncherModel(Executor& executor, SystemTools tools = {},
                         Locations locations = Locations::fromEnvironment());
  ~LauncherModel();
  LauncherModel(const LauncherModel&) = delete;
  LauncherModel& operator=(const LauncherModel&) = delete;

  void observe(Observer observer);

  // The settings.
  const std::string& discPath() const { return m_settings.discPath; }
  bool skipIntro() const { return m_settings.skipIntro; }
  bool fullscreen() const { return m_settings.fullscreen; }
  bool rememberName() const { return m_settings.rememberName; }
  bool smooth() const { return m_settings.smooth; }
  bool xbr() const { return m_settings.xbr; }
  bool gamepad() const { return m_settings.gamepad; }
  bool gamePointers() const { return m_settings.gamePointers; }
  Scaling scaling() const { return m_settings.scaling; }
  bool blurBars() const { return m_settings.blurBars; }

  void setDiscPath(std::string value);
  void setSkipIntro(bool value);
  void setFullscreen(bool value);
  void setRememberName(bool value);
  void setSmooth(bool value);
  void setXbr(bool value);
  void setGamepad(bool value);
  void setGamePointers(bool value);
  void setScaling(Scaling value);
  void setBlurBars(bool value);

  // What the launcher is doing.
  const std::vector<SavedGame>& saves() const { return m_saves; }
  // The status line in English, and as published for the view: its kind,
  // pattern and arguments.
  const std::string& status() const { return m_statusText; }
  const Status& statusMessage() const { return m_status; }
  bool busy() const { return m_work && m_work->kind == FolderWork::Unpacking; }
  bool playing() const { return m_work && m_work->kind == FolderWork::Playing; }
  std::optional<bool> engineMatches() const { return m_engineMatches; }
  bool building() const { return m_work && m_work->kind == FolderWork::Building; }
  // Neither unpacking, building nor playing: free to take a new disc in.
  bool idle() const { return !m_work; }
  // The image being unpacked, while busy.
  const std::filesystem::path& imageUnpacking() const { return m_imageUnpacking; }
  // The file name of the image the disc folder was unpacked from, when an
  // unpack of this run put it there and the settings still name it.
  std::optional<std::string> discImage() const;

  // The unpack or build under way: how far it is, and its end on request.
  // A cancelled unpack keeps the old disc, a cancelled build the old
  // engine; the status then reads "Cancelled.".
  const WorkProgress& progress() const;
  bool canCancel() const { return m_work && m_work->cancellation; }
  void cancel();

  // The log behind the latest failure (a failed build, the game's abnormal
  // end), for "Open Log", and its last lines.
  const std::optional<std::filesystem::path>& failureLog() const { return m_failureLog; }
  const std::vector<std::string>& failureLogTail() const { return m_failureLogTail; }
  static constexpr std::size_t failureLogTailLines = 10;

  // Whether the folder directly holds the game's TOLVANE.EXE, in any case.
  static bool isDisc(std::string_view path) { return verrowin::isDisc(path); }
  bool discIsValid() const { return isDisc(discPath()); }

  // After the game: the picture settings the engine may have changed, and
  // the saves, read again.
  void reload();

  // Disc intake.
  void useFolder(const std::filesystem::path& folder);
  void useImage(const std::filesystem::path& image);
  // A path from outside (a drop, the command line, a second start): a
  // folder as useFolder, a disc image by its name as useImage, anything
  // else refused with a status; nothing while busy, building or playing.
  void takeIn(const std::filesystem::path& path);
  // A drop that is not one file or folder.
  void refuseDrop();

  // The mounted file systems that hold the game's disc, as last found;
  // findMountedDiscs() looks again in the background.
  const std::vector<MountedDisc>& mountedDiscs() const { return m_mountedDiscs; }
  void findMountedDiscs();

  // The desktop could not show a file or folder the user asked to open.
  void reportOpenFailure(const std::filesystem::path& path);

  // The build kit this run uses: the one found at start, or a folder the
  // user chose since.
  const std::optional<std::filesystem::path>& kit() const { return m_kit; }
  // Where this model keeps its files; its kit at start.
  const Locations& locations() const { return m_locations; }
  // Checks a build kit folder's layout and remembers it for the next
  // starts. It takes over at once, and the engine is checked again with
  // it; while an unpack, a build or the game runs, once that has ended.
  void useKitFolder(const std::filesystem::path& folder);

  // One command of the build kit, waited for; -1 when it cannot start.
  static ExitStatus runKit(const std::filesystem::path& kit, const std::vector<std::string>& arguments,
                           const std::optional<std::filesystem::path>& log) {
    return verrowin::runKit(kit, arguments, log);
  }

  // The engine check and build.
  void checkEngine(bool thenBuild);
  bool canBuild() const { return canBuild(discIsValid()); }
  // The same, given the disc test's answer the caller already has: the test
  // may list the disc's folder.
  bool canBuild(bool discIsValid) const;
  // Whether there is a kit or a source tree to build with at all.
  bool knowsHowToBuild() const;
  void buildEngine();
  // A check the system did not let start is tried again: the window calls
  // this when it is activated.
  void retryUndeterminedCheck();

  // The backups of the saves made before each game, newest first, and
  // putting one of them back, the current saves backed up first. Not while
  // the game runs or work is under way.
  std::vector<SaveBackup> saveBackups() const;
  void restoreSaves(const std::string& backup);

  // Writes the report for help, which the window has put on the clipboard,
  // as report.txt in the support folder; the status says both.
  void keepReport(const std::string& report);

  // Playing.
  bool canPlay() const { return canPlay(discIsValid()); }
  bool canPlay(bool discIsValid) const;
  void play();

 private:
  template <typename Field, typename Value>
  void assign(Field& field, Value&& value);
  template <typename Field, typename Value>
  void assignSetting(SettingKey key, Field& field, Value&& value);
  void notify();
  void save(SettingKey changed);
  // The disc the settings file names now, as another launcher left it.
  void rereadDisc();

  void setStatus(Status value);
  void setEngineMatches(std::optional<bool> value);
  void setSaves(std::vector<SavedGame> value);
  void setKit(std::optional<std::filesystem::path> value);
  void setFailureLog(std::optional<std::filesystem::path> log, std::vector<std::string> tail);

  // What runs off the main thread; it returns its completion, which runs on
  // the main thread.
  using Background = std::function<std::function<void()>()>;
  // Runs on the main thread once the lock is ours: starts what must start
  // at once (the game) and returns what waits for the work in the
  // background, or nothing when it could not start (its status says why).
  using WorkJob = std::function<Background(const WorkHandle&)>;

  // The one way to start work under the support folder's lock: takes the
  // lock for `kind` (refused with a status when another holds it or it
  // cannot be opened), publishes the work with its starting status, then
  // runs the job. The work ends just before the job's completion runs, with
  // the lock let go; `couldNotStart` is the status when no thread starts.
  bool startWork(FolderWork kind, Status starting, const WorkJob& job, Status couldNotStart);
  // Work the launcher only watches, until `background`'s completion.
  void watchWork(FolderWork kind, Background background, Status couldNotStart);
  void beginWork(CurrentWork work);
  void endWork();

  // What a killed launcher left of an unpack, cleared when no other
  // launcher works in the support folder.
  void clearUnpackLeftovers();
  // Removes the disc an unpack replaced, in the background.
  void removeOldDisc(std::shared_ptr<OldDisc> old);

  // Runs `work` in the background; the completion it returns runs on the
  // main thread, unless the model is gone by then. When the system lets no
  // thread start, the work ends as the status `couldNotStart` with the
  // system's reason as its last argument, and false is returned.
  bool inBackground(std::function<std::function<void()>()> work, Status couldNotStart);

  void unpacked(const UnpackOutcome& outcome, const std::filesystem::path& disc);
  void applyCheck(const std::string& disc, const RunResult& check, bool thenBuild);
  struct Build;
  std::function<void()> runBuild(const Build& build, const WorkHandle& work);
  void built(bool succeeded, const std::filesystem::path& log, std::vector<std::string> logTail);
  void buildCancelled(std::optional<Status> removalFailure);
  void gameEnded(ChildEnd end, std::vector<std::string> logTail);
  // Work another launcher process holds the lock for: shown, and followed
  // to its end through the lock's record, then the disc and engine are
  // read again. False when there is none. The status is left as it is when
  // it already says why an action of ours was refused.
  bool followForeignWork(bool keepStatus);
  void foreignWorkEnded(FolderWork work);
  void reapLogPump(const GameOutput& output);
  void adoptKit(std::filesystem::path folder);

  Executor& m_executor;
  SystemTools m_tools;
  const Locations m_locations;
  std::vector<Observer> m_observers;
  std::shared_ptr<int> m_alive = std::make_shared<int>(0);

  Settings m_settings;
  SettingsMerge m_merge;
  std::vector<SavedGame> m_saves;
  Status m_status;
  std::string m_statusText;
  std::optional<CurrentWork> m_work;
  std::optional<bool> m_engineMatches;
  bool m_checkToRetry = false;
  std::string m_engineCheckedFor;  // the disc that engineMatches answers for
  bool m_buildAfterGame = false;   // a build asked for while the game ran
  std::optional<std::filesystem::path> m_failureLog;
  std::vector<std::string> m_failureLogTail;
  std::vector<MountedDisc> m_mountedDiscs;
  bool m_findingMountedDiscs = false;
  std::optional<std::filesystem::path> m_kit;
  std::optional<std::filesystem::path> m_kitWaiting;  // chosen while not idle
  std::filesystem::path m_imageUnpacking;
  struct UnpackedFrom {
    std::string disc;
    std::string image;
  };
  std::optional<UnpackedFrom> m_discUnpackedFrom;
};

}  // namespace verrowin
