// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "model/launcher_model.h"
#include "small_mount.h"
#include "support/drainable_loop.h"
#include "support/standin.h"
#include "support/temp_folder.h"

namespace verrowin::testing {

// One run of a bad input: the support folder emptied, the stand-ins' folder
// emptied, and a folder outside the support folder for the discs and images
// the user picks.
struct BadInputRun {
  std::optional<SmallMount> mount;           // first, so that it goes last
  std::optional<std::filesystem::path> kit;  // the model's, none unless runBadInput is given one
  TempFolder outside;
  DrainableLoop loop;
  std::unique_ptr<LauncherModel> model;
  std::string skipped;  // set by a row that cannot be shown here, with the reason

  // Creates the model from what the row laid out and lets its first check end.
  LauncherModel& create();
};

// A bad input, what the launcher must say, and what it may change. Every
// other entry under the support folder and the outside folder must be
// there afterwards with the same bytes.
struct BadInput {
  std::string name;
  std::function<void(BadInputRun&)> prepare;
  std::function<void(BadInputRun&)> act;  // on a model the runner created
  std::function<std::string(const BadInputRun&)> status;
  std::vector<std::string> mayChange;  // paths below the support folder
  std::function<void(BadInputRun&)> check = [](BadInputRun&) {};
};

std::function<std::string(const BadInputRun&)> exactly(std::string status);

// The row's name as a test's name.
std::string rowName(const ::testing::TestParamInfo<BadInput>& info);

// Runs the row, the model given the kit, and prints its outcome as the
// figures list it.
void runBadInput(const BadInput& row, const std::optional<std::filesystem::path>& kit = std::nullopt);

// Makes the folder a disc: TOLVANE.EXE directly in it.
std::filesystem::path discIn(const std::filesystem::path& folder);

// A disc in the outside folder's subfolder, chosen in a settings file that
// also holds the engine's own lines.
void chooseValidDisc(BadInputRun& run, const std::string& folder = "disc");

// An image in the folder, made by bsdtar in the format given from the files
// given (name, bytes); a name may be rewritten on its way in (bsdtar's -s).
std::filesystem::path imageOf(const std::filesystem::path& folder,
                              const std::vector<std::pair<std::string, std::string>>& files, const std::string& format,
                              const std::vector<std::string>& rewrites = {});

// A disc folder as the last unpack left it: marked as the launcher's own.
void lastUnpackedDisc();

// Bytes from /dev/urandom.
std::string randomBytes(std::size_t count);

// A file of random bytes named like an image, in the outside folder.
std::filesystem::path noiseImage(BadInputRun& run);

// Where the stand-ins under tests/fixtures record their calls and take
// their orders (VERROWIN_STANDIN_DIR, set for the whole process).
const std::filesystem::path& standIns();

}  // namespace verrowin::testing
