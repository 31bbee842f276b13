// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/launcher_model.h"

#include "files/atomic_write.h"
#include "files/ini_file.h"
#include "files/ini_values.h"
#include "platform/child_signal.h"

namespace verrowin {

LauncherModel::LauncherModel(Executor& executor, SystemTools tools, Locations locations)
    : m_executor(executor), m_tools(std::move(tools)), m_locations(std::move(locations)), m_kit(m_locations.kit()) {
  restoreChildSignal();
  clearUnpackLeftovers();
  // The ten values alone: the file's lines are read again at the first save.
  const IniValues file(m_locations.ini(), settingKeyNames());
  m_settings = Settings::readFrom(file);
  m_merge.read(file);
  setSaves(SavedGame::in(m_locations.saves()));
  followForeignWork(false);
  checkEngine(false);
}

LauncherModel::~LauncherModel() = default;

void LauncherModel::observe(Observer observer) { m_observers.push_back(std::move(observer)); }

void LauncherModel::notify() {
  for (const Observer& observer : m_observers) observer();
  // The moment the work ends, before its end goes on to check or build:
  // those then use the kit chosen meanwhile.
  if (m_kitWaiting && idle()) adoptKit(*m_kitWaiting);
}

// Notifies after storing, so observers read the new value, and does so even when it equals the old
// one.
template <typename Field, typename Value>
void LauncherModel::assign(Field& field, Value&& value) {
  field = std::forward<Value>(value);
  notify();
}

template <typename Field, typename Value>
void LauncherModel::assignSetting(SettingKey key, Field& field, Value&& value) {
  assign(field, std::forward<Value>(value));
  save(key);
}

void LauncherModel::setDiscPath(std::string value) {
  assignSetting(SettingKey::Cd, m_settings.discPath, std::move(value));
}
void LauncherModel::setSkipIntro(bool value) { assignSetting(SettingKey::SkipIntro, m_settings.skipIntro, value); }
void LauncherModel::setFullscreen(bool value) { assignSetting(SettingKey::Fullscreen, m_settings.fullscreen, value); }
void LauncherModel::setRememberName(bool value) {
  assignSetting(SettingKey::RememberName, m_settings.rememberName, value);
}
void LauncherModel::setSmooth(bool value) { assignSetting(SettingKey::Smooth, m_settings.smooth, value); }
void LauncherModel::setXbr(bool value) { assignSetting(SettingKey::Upscale, m_settings.xbr, value); }
void LauncherModel::setGamepad(bool value) { assignSetting(SettingKey::Gamepad, m_settings.gamepad, value); }
void LauncherModel::setGamePointers(bool value) { assignSetting(SettingKey::Pointer, m_settings.gamePointers, value); }
void LauncherModel::setScaling(Scaling value) { assignSetting(SettingKey::Scale, m_settings.scaling, value); }
void LauncherModel::setBlurBars(bool value) { assignSetting(SettingKey::Bars, m_settings.blurBars, value); }

void LauncherModel::setStatus(Status value) {
  m_statusText = value.text();
  assign(m_status, std::move(value));
}
void LauncherModel::beginWork(CurrentWork work) { assign(m_work, std::move(work)); }
void LauncherModel::endWork() { assign(m_work, std::nullopt); }
void LauncherModel::setEngineMatches(std::optional<bool> value) { assign(m_engineMatches, value); }
void LauncherModel::setSaves(std::vector<SavedGame> value) { assign(m_saves, std::move(value)); }
void LauncherModel::setKit(std::optional<std::filesystem::path> value) { assign(m_kit, std::move(value)); }

void LauncherModel::setFailureLog(std::optional<std::filesystem::path> log, std::vector<std::string> tail) {
  // Stored without a notification of its own: the one for the tail comes when both are in place.
  m_failureLog = std::move(log);
  assign(m_failureLogTail, std::move(tail));
}

void LauncherModel::save(SettingKey changed) {
  m_merge.userChanged(changed);
  const std::filesystem::path& path = m_locations.ini();
  IniFile file(path);
  // A file we could not read still holds the user's bytes: keep them aside
  // rather than replacing them with our ten keys alone.
  if (file.unreadable()) {
    if (std::error_code error = keepBackup(path)) {
      setStatus(Status::failure(MODEL_TEXT("Status", "Could not save settings: %1"), {error.message()}));
      return;
    }
  }
  // The engine and other launchers write the file too: what they changed
  // since we last looked is theirs to keep, and the window shows it.
  const std::string disc = discPath();
  if (SettingKeys elsewhere = m_merge.changedElsewhere(file); elsewhere.any()) {
    Settings merged = m_settings;
    merged.takeFrom(file, elsewhere);
    assign(m_settings, std::move(merged));
  }
  m_settings.writeTo(file);
  if (std::error_code error = file.write(path))
    setStatus(Status::failure(MODEL_TEXT("Status", "Could not save settings: %1"), {error.message()}));
  else
    m_merge.wrote(file);
  if (discPath() != disc) checkEngine(false);
}

void LauncherModel::reload() {
  // Taken over, not saved: the file already holds them.
  IniFile file(m_locations.ini());
  Settings fromFile = m_settings;
  fromFile.takeFrom(file, pictureSettingKeys());
  m_merge.read(file, pictureSettingKeys());
  // One notice for all of it: each refresh of the view checks the disc.
  m_settings = std::move(fromFile);
  m_saves = SavedGame::in(m_locations.saves());
  notify();
}

void LauncherModel::rereadDisc() {
  IniFile file(m_locations.ini());
  const SettingKeys disc = SettingKeys().set(static_cast<std::size_t>(SettingKey::Cd));
  Settings fromFile = m_settings;
  fromFile.takeFrom(file, disc);
  m_merge.read(file, disc);
  assign(m_settings.discPath, std::move(fromFile.discPath));
}

// On false neither the work nor its completion runs, so the caller must undo what it set up, as
// buildEngine() does with its building flag. The system's message becomes couldNotStart's last
// argument: with none given before, it fills %1.
bool LauncherModel::inBackground(std::function<std::function<void()>()> work, Status couldNotStart) {
  std::error_code error =
      m_executor.runInBackground([&executor = m_executor, alive = std::weak_ptr<int>(m_alive), work = std::move(work)] {
        std::function<void()> completion = work();
        executor.postToMain([alive, completion = std::move(completion)] {
          if (!alive.expired()) completion();
        });
      });
  if (!error) return true;
  couldNotStart.arguments.push_back(error.message());
  setStatus(std::move(couldNotStart));
  return false;
}

}  // namespace verrowin
