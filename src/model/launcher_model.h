// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "files/saved_game.h"
#include "model/scaling.h"
#include "model/settings.h"
#include "model/status.h"
#include "model/system_tools.h"
#include "platform/child_process.h"
#include "platform/executor.h"

namespace verrowin {

// The one model behind the window: the ten settings, the saves, the status
// line and what the launcher is doing. Touched on the main thread only;
// every assignment of a published field reaches the observers, and every
// assignment of a setting rewrites the settings file at once.
class LauncherModel {
 public:
  using Observer = std::function<void()>;

  // Reads the settings, lists the saves and checks the engine.
  explicit LauncherModel(Executor& executor, SystemTools tools = {});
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
  bool busy() const { return m_busy; }
  bool playing() const { return m_playing; }
  std::optional<bool> engineMatches() const { return m_engineMatches; }
  bool building() const { return m_building; }

  // Whether the folder directly holds the game's TOLVANE.EXE, in any case.
  static bool isDisc(std::string_view path);
  bool discIsValid() const { return isDisc(discPath()); }

  // After the game: the picture settings the engine may have changed, and
  // the saves, read again.
  void reload();

  // Disc intake.
  void useFolder(const std::filesystem::path& folder);
  void useImage(const std::filesystem::path& image);

  // One command of the build kit, waited for; -1 when it cannot start.
  static ExitStatus runKit(const std::filesystem::path& kit, const std::vector<std::string>& arguments,
                           const std::optional<std::filesystem::path>& log);

  // The engine check and build.
  void checkEngine(bool thenBuild);
  bool canBuild() const { return canBuild(discIsValid()); }
  // The same, given the disc test's answer the caller already has: the test
  // lists the disc's folder.
  bool canBuild(bool discIsValid) const;
  void buildEngine();

  // Playing.
  bool canPlay() const { return canPlay(discIsValid()); }
  bool canPlay(bool discIsValid) const;
  void play();

 private:
  template <typename Field, typename Value>
  void assign(Field& field, Value&& value);
  template <typename Field, typename Value>
  void assignSetting(Field& field, Value&& value);
  void notify();
  void save();

  void setStatus(Status value);
  void setBusy(bool value);
  void setPlaying(bool value);
  void setEngineMatches(std::optional<bool> value);
  void setBuilding(bool value);
  void setSaves(std::vector<SavedGame> value);

  // Runs `work` in the background; the completion it returns runs on the
  // main thread, unless the model is gone by then.
  void inBackground(std::function<std::function<void()>()> work);

  void applyCheck(const std::string& disc, bool fits, bool thenBuild);
  void built(bool succeeded, const std::filesystem::path& log);
  void gameEnded(ExitStatus status);

  Executor& m_executor;
  SystemTools m_tools;
  std::vector<Observer> m_observers;
  std::shared_ptr<int> m_alive = std::make_shared<int>(0);

  Settings m_settings;
  std::vector<SavedGame> m_saves;
  Status m_status;
  std::string m_statusText;
  bool m_busy = false;
  bool m_playing = false;
  std::optional<bool> m_engineMatches;
  bool m_building = false;
};

}  // namespace verrowin
