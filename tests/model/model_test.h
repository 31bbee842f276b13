// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "model/launcher_model.h"
#include "support/drainable_loop.h"
#include "support/standin.h"
#include "world.h"

namespace verrowin::testing {

// A model on a drainable loop, in a world reset for each test. Nothing
// waits with sleeps: a test drains the loop, or runs it until a condition
// holds while a stand-in is held.
class ModelTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  LauncherModel& makeModel(SystemTools tools = {});
  // A folder directly holding TOLVANE.EXE, under World::discs().
  std::filesystem::path makeDisc(std::string_view name);
  // A model whose settings name a disc folder (m_disc) with a space in it.
  LauncherModel& modelWithDisc();
  // The same with an engine that fits it, checked.
  LauncherModel& readyToPlay();
  // Makes the stand-in checking the engine give this answer, runs a check
  // to its end and returns the model's verdict.
  std::optional<bool> checkAnswering(std::string_view standin, std::string_view answered);
  void writeSettings(std::string_view text);
  std::string settingsFile() const;
  // Runs main tasks until the model has announced `count` more changes.
  void runUntilNotified(int count);
  // For a symlink and a hard link to a file elsewhere in the log's place:
  // runs the action to its end, the stand-in writing some output, then
  // checks that the file kept its bytes and the log is a file of its own
  // holding that output.
  void expectLinkedFileKept(const std::filesystem::path& log, std::string_view standin,
                            const std::function<void(LauncherModel&)>& action);

  DrainableLoop m_loop;
  std::unique_ptr<LauncherModel> m_model;
  std::filesystem::path m_disc;
  int m_notifications = 0;
};

}  // namespace verrowin::testing
