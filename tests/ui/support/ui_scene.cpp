// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/ui_scene.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <QCoreApplication>
#include <QLayout>
#include <utility>

#include "files/paths.h"
#include "shell/launcher_window.h"
#include "support/files.h"

namespace verrowin::testing {
namespace {

namespace fs = std::filesystem;

// Empty until useScratch assigns it; before that, home() would give the relative path "home".
fs::path& scratchFolder() {
  static fs::path folder;
  return folder;
}

}  // namespace

void useScratch(const fs::path& scratch) {
  scratchFolder() = scratch;
  fs::create_directories(scratch / "home");
  fs::create_directories(scratch / "standins");
  // setenv copies its strings, so the temporary paths may die here; the 1 replaces a value already
  // set.
  setenv("HOME", (scratch / "home").c_str(), 1);
  unsetenv("XDG_STATE_HOME");  // the launcher's state file under that home too
  setenv("VERROWIN_SAVE_DIR", (scratch / "support").c_str(), 1);
  setenv("VERROWIN_STANDIN_DIR", (scratch / "standins").c_str(), 1);
}

fs::path home() { return scratchFolder() / "home"; }

fs::path makeDisc(std::string_view name) {
  const fs::path disc = home() / "Games" / name;
  writeFile(disc / "tolvane.exe", "MZ");
  return disc;
}

void writeSave(int slot, std::string_view name, std::chrono::system_clock::time_point time) {
  const fs::path file = Paths::saves() / (std::to_string(slot) + ".sav");
  writeFile(file, saveSlotBytes(name) + "rest of the game");
  // Must follow the write, which itself sets the file's time to the present.
  fs::last_write_time(file, fs::file_time_type::clock::from_sys(time));
}

void writeSaves(int count) {
  // Read once, so the gaps are exact: slot 3 is three minutes older than slot 0.
  const auto now = std::chrono::system_clock::now();
  for (int slot = 0; slot < count; ++slot)
    writeSave(slot, "Player " + std::to_string(slot), now - std::chrono::minutes(slot));
}

void clearSupport() {
  std::error_code error;
  // With an error code a failed removal doesn't throw, and an absent folder is no error. Discs
  // under home() stay.
  fs::remove_all(Paths::support(), error);
  clearStandins();
}

// Members initialize in declaration order: the loop, the model that uses it, then the view on that
// model.
Scene::Scene(SystemTools tools) : model(loop, std::move(tools)) {
  // As the window holds it: at its width, never shorter than its content.
  view.setFixedWidth(LauncherWindow::contentWidth);
  view.layout()->setSizeConstraint(QLayout::SetMinimumSize);
  view.show();
}

void Scene::waitFor(const std::function<bool()>& condition) {
  // A failed ASSERT returns from this function only, so the calling test runs on.
  ASSERT_TRUE(loop.runUntil(condition)) << "the model went idle first";
  // Lets layout and other events posted by the completions take effect before the test looks at
  // the view.
  QCoreApplication::processEvents();
}

}  // namespace verrowin::testing
