// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <chrono>
#include <filesystem>
#include <string>
#include <string_view>

#include "model/launcher_model.h"
#include "support/drainable_loop.h"
#include "support/standin.h"
#include "ui/launcher_view.h"

namespace verrowin::testing {

// Points the support folder, the home folder and the stand-ins' control
// folder into the scratch folder. Called once, before any use of Paths.
void useScratch(const std::filesystem::path& scratch);

std::filesystem::path home();

// A folder under the home folder that holds the game's executable.
std::filesystem::path makeDisc(std::string_view name);

// A save in the slot with the name, last written at the time.
void writeSave(int slot, std::string_view name, std::chrono::system_clock::time_point time);
// Saves in slots 0 to count - 1, named "Player N", a minute apart, slot 0
// the newest.
void writeSaves(int count);
// Empties the support folder (settings and saves) between cases.
void clearSupport();

// The model and the window's content as the launcher makes them, on a loop
// the test drains; bsdtar and chmod are the recording stand-ins unless the
// test gives tools of its own.
struct Scene {
  DrainableLoop loop;
  LauncherModel model;
  LauncherView view{model};

  explicit Scene(SystemTools tools = recordingTools());
  // Runs the model's completions until the condition holds.
  void waitFor(const std::function<bool()>& condition);
};

}  // namespace verrowin::testing
