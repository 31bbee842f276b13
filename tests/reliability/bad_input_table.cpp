// SPDX-License-Identifier: GPL-3.0-or-later
#include "bad_input_table.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cctype>
#include <cstdio>
#include <fstream>

#include "files/paths.h"
#include "launcher_patterns.h"
#include "platform/child_process.h"
#include "support/files.h"
#include "support/support_folder.h"
#include "tree_snapshot.h"

namespace verrowin::testing {

namespace fs = std::filesystem;

// Runs one row of a table of bad inputs against a launcher model and checks its status and that
// nothing was lost. runBadInput empties the folders, lets the row prepare its input, takes
// snapshots, and only then creates the model, acts and compares. Preparing has to come first, so
// that the model finds the input and the snapshots already contain it. The other functions mostly
// lay out such input: discs, settings, packed images and random bytes.
LauncherModel& BadInputRun::create() {
  model = std::make_unique<LauncherModel>(loop, SystemTools{}, Locations(temporaryLocations().support(), kit));
  loop.drain();
  return *model;
}

std::function<std::string(const BadInputRun&)> exactly(std::string status) {
  return [status](const BadInputRun&) { return status; };
}

fs::path discIn(const fs::path& folder) {
  writeFile(folder / "TOLVANE.EXE", "MZ");
  return folder;
}

void chooseValidDisc(BadInputRun& run, const std::string& folder) {
  const fs::path disc = discIn(run.outside / folder);
  writeFile(temporaryLocations().ini(), engineLines(5) + "cd=" + disc.string() + "\n");
}

fs::path imageOf(const fs::path& folder, const std::vector<std::pair<std::string, std::string>>& files,
                 const std::string& format, const std::vector<std::string>& rewrites) {
  fs::path content = folder / "content";
  std::vector<std::string> arguments = {"-cf", (folder / ("image." + format)).string(), "--format", format};
  for (const std::string& rewrite : rewrites) arguments.insert(arguments.end(), {"-s", rewrite});
  // Names are taken relative to the content folder, so the image holds no temporary path. The
  // format also serves as the extension: "zip" gives "image.zip".
  arguments.insert(arguments.end(), {"-C", content.string()});
  for (const auto& [name, bytes] : files) {
    writeFile(content / name, bytes);
    arguments.push_back(name);
  }
  ChildSpec make;
  make.executable = "/usr/bin/bsdtar";
  make.arguments = arguments;
  EXPECT_EQ(runChild(make).status, 0);
  // The unpacked originals go, leaving the image as the input.
  fs::remove_all(content);
  return folder / ("image." + format);
}

std::string randomBytes(std::size_t count) {
  std::string bytes(count, '\0');
  std::ifstream("/dev/urandom", std::ios::binary).read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return bytes;
}

fs::path noiseImage(BadInputRun& run) {
  writeFile(run.outside / "noise.iso", randomBytes(64 * 1024));
  return run.outside / "noise.iso";
}

const fs::path& standIns() {
  // Both statics are set up on the first call: the folder first, then the variable that names it.
  // The folder lasts until the process ends.
  static const TempFolder folder;
  static const bool pointed = ::setenv("VERROWIN_STANDIN_DIR", folder.path().c_str(), 1) == 0;
  (void)pointed;
  return folder.path();
}

std::string rowName(const ::testing::TestParamInfo<BadInput>& info) {
  std::string name;
  // Test names allow letters, digits and underscores. The index in front keeps rows apart that
  // become equal here: row 3, "no disc!", is "3_no_disc_".
  for (char c : info.param.name) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
  return std::to_string(info.index) + "_" + name;
}

void lastUnpackedDisc() {
  writeFile(temporaryLocations().disc() / "from the last unpack", "x");
  writeFile(temporaryLocations().disc() / ".unpacked-by-launcher", "");
}

void runBadInput(const BadInput& row, const std::optional<fs::path>& kit) {
  clearSupportFolder();
  standIns();  // points the stand-ins at their folder
  clearStandins();

  BadInputRun run;
  run.kit = kit;
  row.prepare(run);
  // Skipping returns before any snapshot or model exists.
  if (!run.skipped.empty()) GTEST_SKIP() << run.skipped;
  TreeSnapshot support = snapshotOf(temporaryLocations().support());
  TreeSnapshot outside = snapshotOf(run.outside.path());

  run.create();
  row.act(run);
  run.loop.drain();

  // Asked for after the act, so a row can build the expected text from the finished run.
  std::string expected = row.status(run);
  EXPECT_EQ(run.model->status(), expected);
  // mayChange excuses paths below the support folder; in the outside folder no change is accepted.
  std::string changes = supportChangesSince(temporaryLocations().support(), support, row.mayChange) +
                        changesBetween(outside, snapshotOf(run.outside.path()));
  EXPECT_EQ(changes, "") << "something was lost";
  // Runs after the comparison, so whatever the check itself writes does not count as a change.
  row.check(run);
  std::printf("bad input: %s: status \"%s\"; %s\n", row.name.c_str(), run.model->status().c_str(),
              changes.empty() ? "nothing lost" : "SOMETHING LOST");
}

}  // namespace verrowin::testing
