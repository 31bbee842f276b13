// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/launcher_model.h"

#include "files/atomic_write.h"
#include "files/ini_file.h"
#include "files/paths.h"
#include "files/text.h"

namespace verrowin {

LauncherModel::LauncherModel(Executor& executor, SystemTools tools) : m_executor(executor), m_tools(std::move(tools)) {
  m_settings = Settings::readFrom(IniFile(Paths::ini()));
  setSaves(SavedGame::all());
  checkEngine(false);
}

LauncherModel::~LauncherModel() = default;

void LauncherModel::observe(Observer observer) { m_observers.push_back(std::move(observer)); }

void LauncherModel::notify() {
  for (const Observer& observer : m_observers) observer();
}

template <typename Field, typename Value>
void LauncherModel::assign(Field& field, Value&& value) {
  field = std::forward<Value>(value);
  notify();
}

template <typename Field, typename Value>
void LauncherModel::assignSetting(Field& field, Value&& value) {
  assign(field, std::forward<Value>(value));
  save();
}

void LauncherModel::setDiscPath(std::string value) { assignSetting(m_settings.discPath, std::move(value)); }
void LauncherModel::setSkipIntro(bool value) { assignSetting(m_settings.skipIntro, value); }
void LauncherModel::setFullscreen(bool value) { assignSetting(m_settings.fullscreen, value); }
void LauncherModel::setRememberName(bool value) { assignSetting(m_settings.rememberName, value); }
void LauncherModel::setSmooth(bool value) { assignSetting(m_settings.smooth, value); }
void LauncherModel::setXbr(bool value) { assignSetting(m_settings.xbr, value); }
void LauncherModel::setGamepad(bool value) { assignSetting(m_settings.gamepad, value); }
void LauncherModel::setGamePointers(bool value) { assignSetting(m_settings.gamePointers, value); }
void LauncherModel::setScaling(Scaling value) { assignSetting(m_settings.scaling, value); }
void LauncherModel::setBlurBars(bool value) { assignSetting(m_settings.blurBars, value); }

void LauncherModel::setStatus(Status value) {
  m_statusText = value.text();
  assign(m_status, std::move(value));
}
void LauncherModel::setBusy(bool value) { assign(m_busy, value); }
void LauncherModel::setPlaying(bool value) { assign(m_playing, value); }
void LauncherModel::setEngineMatches(std::optional<bool> value) { assign(m_engineMatches, value); }
void LauncherModel::setBuilding(bool value) { assign(m_building, value); }
void LauncherModel::setSaves(std::vector<SavedGame> value) { assign(m_saves, std::move(value)); }

void LauncherModel::save() {
  const std::filesystem::path& path = Paths::ini();
  IniFile file(path);
  // A file we could not read still holds the user's bytes: keep them aside
  // rather than replacing them with our ten keys alone.
  if (file.unreadable()) {
    if (std::error_code error = keepBackup(path)) {
      setStatus(Status::failure(MODEL_TEXT("Status", "Could not save settings: %1"), {error.message()}));
      return;
    }
  }
  m_settings.writeTo(file);
  if (std::error_code error = file.write(path))
    setStatus(Status::failure(MODEL_TEXT("Status", "Could not save settings: %1"), {error.message()}));
}

void LauncherModel::reload() {
  // Taken over, not saved: the file already holds them.
  Settings fromFile = m_settings;
  fromFile.takePictureSettingsFrom(IniFile(Paths::ini()));
  assign(m_settings.fullscreen, fromFile.fullscreen);
  assign(m_settings.smooth, fromFile.smooth);
  assign(m_settings.xbr, fromFile.xbr);
  assign(m_settings.scaling, fromFile.scaling);
  assign(m_settings.blurBars, fromFile.blurBars);
  setSaves(SavedGame::all());
}

bool LauncherModel::isDisc(std::string_view path) {
  if (path.empty()) return false;
  std::error_code error;
  std::filesystem::directory_iterator entries(std::filesystem::path(path), error);
  if (error) return false;
  // Only ASCII letters can upper-case to the letters of this name, so an
  // ASCII comparison is the whole upper-case rule here.
  auto isGameExecutable = [](const std::filesystem::directory_entry& entry) {
    return lowercasedAscii(entry.path().filename().string()) == "tolvane.exe";
  };
  for (auto entry = entries; entry != std::filesystem::directory_iterator(); entry.increment(error)) {
    if (error) return false;
    if (isGameExecutable(*entry)) return true;
  }
  return false;
}

void LauncherModel::inBackground(std::function<std::function<void()>()> work) {
  m_executor.runInBackground([&executor = m_executor, alive = std::weak_ptr<int>(m_alive), work = std::move(work)] {
    std::function<void()> completion = work();
    executor.postToMain([alive, completion = std::move(completion)] {
      if (!alive.expired()) completion();
    });
  });
}

}  // namespace verrowin
