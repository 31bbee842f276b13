// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/paths.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <map>
#include <sstream>

#include "platform/child_process.h"
#include "platform/log_file.h"
#include "support/files.h"
#include "support/temp_folder.h"

namespace verrowin {
namespace {

namespace fs = std::filesystem;
using testing::TempFolder;
using testing::writeFile;

// An application laid out as installed: bin/ with the launcher (the probe,
// copied) and share/verrowin-launcher/ as its resources folder.
struct App {
  // The paths below are built from the member root by their initialisers, in the order they are
  // declared, so root has to stay first. The resources folder is only named here: a test that
  // needs it creates it, which lets a test also run without one.
  explicit App(const fs::path& root) : root(root) {
    fs::create_directories(bin);
    fs::copy_file(PATHS_PROBE, launcher);
  }
  fs::path root;
  fs::path bin = root / "bin";
  fs::path launcher = bin / "verrowin-launcher";
  fs::path resources = root / "share" / "verrowin-launcher";
};

// Lookups such as the kit and the support folder are fixed at their first use in a process, so one
// test process can't try several environments. Each case therefore starts the probe anew and
// compares the lines it prints.
class PathsLookup : public ::testing::Test {
 protected:
  // Runs the probe in a fresh process with exactly this environment.
  std::vector<std::map<std::string, std::string>> probe(const fs::path& program, std::vector<std::string> environment,
                                                        std::vector<std::string> steps = {"print"}) {
    // HOME points into the temporary folder, so that a support folder or state file of the user
    // running the tests can't change a result.
    environment.push_back("HOME=" + (folder / "home").string());
    environment.push_back("PATH=/usr/bin:/bin");
    fs::path output = folder / "probe.out";
    LogFile log(output);
    ChildSpec command;
    command.executable = program;
    command.arguments = std::move(steps);
    command.environment = std::move(environment);
    // Relative paths and the build folder are looked up from here, so the expected values can be
    // built from cwd.
    command.workingDirectory = cwd;
    command.standardOutput = ChildStream::into(log.descriptor());
    command.standardError = ChildStream::inherit();
    RunResult result = runChild(command);
    // These are EXPECT and not ASSERT because a fatal assertion returns without a value, which a
    // function with a result can't do.
    EXPECT_TRUE(result.started());
    EXPECT_EQ(result.status, 0);
    std::vector<std::map<std::string, std::string>> prints;
    std::istringstream in(testing::readFile(output));
    // Each "support" line, the first that a print step writes, opens a new map, and later lines go
    // into the last one. So {"print", "setenv:...", "print"} gives two maps, and a "getenv" step
    // has to come after a "print". Only the first "=" splits a line, so a value may hold more of
    // them.
    for (std::string line; std::getline(in, line);) {
      std::size_t equals = line.find('=');
      std::string key = line.substr(0, equals);
      if (key == "support") prints.emplace_back();
      prints.back()[key] = line.substr(equals + 1);
    }
    return prints;
  }

  // When nothing was printed the map is empty. Looking up a name then gives an empty string and
  // the comparison fails, instead of front() being called on an empty vector.
  std::map<std::string, std::string> probeOnce(const fs::path& program, std::vector<std::string> environment) {
    auto prints = probe(program, std::move(environment));
    return prints.empty() ? std::map<std::string, std::string>{} : prints.front();
  }

  // Declared before cwd, whose initialiser uses it.
  TempFolder folder;
  fs::path cwd = folder / "cwd";
  void SetUp() override { fs::create_directories(cwd); }
};

// The lookups just build paths: the test doesn't create the support folder, and every file is
// still named below it.
TEST_F(PathsLookup, SupportFolderAndItsFiles) {
  auto found = probeOnce(PATHS_PROBE, {"VERROWIN_SAVE_DIR=/tmp/v"});
  EXPECT_EQ(found["support"], "/tmp/v");
  EXPECT_EQ(found["ini"], "/tmp/v/verrowin.ini");
  EXPECT_EQ(found["saves"], "/tmp/v/QUARMBLE/TOLVANE");
  EXPECT_EQ(found["screenshots"], "/tmp/v/screenshots");
  EXPECT_EQ(found["disc"], "/tmp/v/disc");
  EXPECT_EQ(found["engineDir"], "/tmp/v/engine");
}

// The order is VERROWIN_SAVE_DIR, then XDG_DATA_HOME, then .local/share in the home folder, where
// an empty value counts as not set. VERROWIN_SAVE_DIR names the support folder itself, while the
// other two get a folder of the application's name added.
TEST_F(PathsLookup, SupportFolderCandidates) {
  const fs::path home = folder / "home";
  struct Row {
    std::vector<std::string> environment;
    fs::path support;
  };
  // A relative path is treated differently by the two variables: in XDG_DATA_HOME it is passed
  // over, in VERROWIN_SAVE_DIR it is taken from the working directory. A "~" is an ordinary
  // character here, so "~/saves" becomes a folder named "~" in cwd.
  const Row rows[] = {
      {{}, home / ".local/share/VerrowinFarrowmile"},
      {{"VERROWIN_SAVE_DIR="}, home / ".local/share/VerrowinFarrowmile"},
      {{"XDG_DATA_HOME=/data"}, "/data/VerrowinFarrowmile"},
      {{"XDG_DATA_HOME=relative"}, home / ".local/share/VerrowinFarrowmile"},
      {{"XDG_DATA_HOME=/data", "VERROWIN_SAVE_DIR=/saves"}, "/saves"},
      {{"VERROWIN_SAVE_DIR=~/saves"}, cwd / "~/saves"},
      {{"VERROWIN_SAVE_DIR=rel"}, cwd / "rel"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(::testing::PrintToString(row.environment));
    EXPECT_EQ(probeOnce(PATHS_PROBE, row.environment)["support"], row.support.string());
  }
}

// The lookup puts the absolute path back into the process's own environment, so that a child
// started in another working directory still finds the same folder. The "print" step has to come
// first, because it makes the lookup that does this.
TEST_F(PathsLookup, RelativeSupportFolderReachesChildrenAbsolute) {
  struct Row {
    std::string given;
    std::string passedOn;
  };
  // An absolute value is passed on as it was, and an empty one stays empty instead of being
  // replaced by the default folder.
  const Row rows[] = {{"rel", (cwd / "rel").string()}, {"/absolute", "/absolute"}, {"", ""}};
  for (const Row& row : rows) {
    auto prints = probe(PATHS_PROBE, {"VERROWIN_SAVE_DIR=" + row.given}, {"print", "getenv:VERROWIN_SAVE_DIR"});
    ASSERT_EQ(prints.size(), 1u);
    EXPECT_EQ(prints[0]["env VERROWIN_SAVE_DIR"], row.passedOn) << row.given;
  }
}

// The variable does change between the two prints, yet the second still gives the first folder,
// and the ini path follows it. Otherwise one run could spread its files over two folders.
TEST_F(PathsLookup, SupportFolderIsFixedAtFirstUse) {
  auto prints =
      probe(PATHS_PROBE, {"VERROWIN_SAVE_DIR=/first"}, {"print", "setenv:VERROWIN_SAVE_DIR=/second", "print"});
  ASSERT_EQ(prints.size(), 2u);
  EXPECT_EQ(prints[1]["support"], "/first");
  EXPECT_EQ(prints[1]["ini"], "/first/verrowin.ini");
}

// A folder counts as a kit here once it has an entry named kit.json. The one named by VERROWIN_KIT
// comes before the one in the resources folder, and a chosen folder without that entry is passed
// over, not reported as an error.
TEST_F(PathsLookup, KitCandidates) {
  App app(folder / "app");
  fs::path chosen = folder / "chosen kit";
  fs::create_directories(chosen);
  fs::create_directories(app.resources / "kit");
  fs::path bundled = app.resources / "kit";
  struct Row {
    const char* name;
    bool chosenHasJson, bundledHasJson;
    std::vector<std::string> environment;
    std::string kit;
  };
  const Row rows[] = {
      {"environment first", true, true, {"VERROWIN_KIT=" + chosen.string()}, chosen.string()},
      {"empty value ignored", true, true, {"VERROWIN_KIT="}, bundled.string()},
      {"no kit.json falls back", false, true, {"VERROWIN_KIT=" + chosen.string()}, bundled.string()},
      {"neither", false, false, {"VERROWIN_KIT=" + chosen.string()}, "none"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // The rows share one application, so what the row before left has to go first. remove_all is
    // needed because kit.json may be a folder.
    fs::remove_all(chosen / "kit.json");
    fs::remove_all(bundled / "kit.json");
    if (row.chosenHasJson) fs::create_directory(chosen / "kit.json");  // a folder of that name counts too
    if (row.bundledHasJson) writeFile(bundled / "kit.json", "{}");
    EXPECT_EQ(probeOnce(app.launcher, row.environment)["kit"], row.kit);
  }
}

// The folder remembered in state.ini is the last candidate and has to meet more than the other
// two: kit.json, the script and an executable interpreter. The chosen folder has just kit.json,
// which is enough when VERROWIN_KIT names it but not when a state file does.
TEST_F(PathsLookup, RememberedKitFolderComesAfterTheEnvironmentAndTheResources) {
  App app(folder / "app");
  fs::path chosen = folder / "chosen kit";
  writeFile(chosen / "kit.json", "{}");
  fs::path bundled = app.resources / "kit";
  fs::path remembered = folder / "remembered kit";
  writeFile(remembered / "kit.json", "{}");
  writeFile(remembered / "verrowin_kit.py", "");
  testing::writeExecutable(remembered / "python/bin/python3", "#!/bin/sh\n");
  writeFile(folder / "home/.local/state/verrowin-launcher/state.ini", "kitFolder=" + remembered.string() + "\n");
  // This state file names the folder without a script. With XDG_STATE_HOME set, the result "none"
  // also shows that the state file in the home folder, which names a whole kit, isn't used in its
  // place.
  writeFile(folder / "xdg/verrowin-launcher/state.ini", "kitFolder=" + chosen.string() + "\n");
  struct Row {
    const char* name;
    bool bundledHasJson;
    bool rememberedIsWhole;
    std::vector<std::string> environment;
    std::string kit;
  };
  const Row rows[] = {
      {"remembered alone", false, true, {}, remembered.string()},
      {"environment first", false, true, {"VERROWIN_KIT=" + chosen.string()}, chosen.string()},
      {"resources next", true, true, {}, bundled.string()},
      {"a remembered folder that lost its interpreter", false, false, {}, "none"},
      // Only a whole kit is taken from the state file: this one lacks its script.
      {"the state file under XDG_STATE_HOME", false, true, {"XDG_STATE_HOME=" + (folder / "xdg").string()}, "none"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    fs::remove_all(bundled);
    if (row.bundledHasJson) writeFile(bundled / "kit.json", "{}");
    // Without its execute bit the interpreter is still there but doesn't count. Each row sets the
    // bits again, so the last row's "none" comes from its state file and not from the row before.
    fs::permissions(remembered / "python/bin/python3",
                    row.rememberedIsWhole ? fs::perms::owner_all : fs::perms::owner_read);
    EXPECT_EQ(probeOnce(app.launcher, row.environment)["kit"], row.kit);
  }
}

// In the first run kit.json appears between the two prints, and the kit stays "none". In the
// second the engine appears between them and is found, as it must be when an engine is built while
// the launcher runs.
TEST_F(PathsLookup, KitIsFixedAtFirstUseWhileTheEngineIsLookedUpAfresh) {
  fs::path kit = folder / "kit";
  fs::create_directories(kit);
  fs::path engine = folder / "support/engine/verrowin";
  // The probe's "exec" step creates a file but no folders, so the engine's folder has to be there
  // before.
  fs::create_directories(engine.parent_path());
  auto prints =
      probe(PATHS_PROBE, {"VERROWIN_KIT=" + kit.string(), "VERROWIN_SAVE_DIR=" + (folder / "support").string()},
            {"print", "touch:" + (kit / "kit.json").string(), "print"});
  ASSERT_EQ(prints.size(), 2u);
  EXPECT_EQ(prints[1]["kit"], "none");

  // This run relies on the one before: the kit.json it left makes the folder a kit from the start,
  // and the engine folder is searched only when there is a kit.
  prints = probe(PATHS_PROBE, {"VERROWIN_KIT=" + kit.string(), "VERROWIN_SAVE_DIR=" + (folder / "support").string()},
                 {"print", "exec:" + engine.string(), "print"});
  ASSERT_EQ(prints.size(), 2u);
  EXPECT_EQ(prints[0]["engine"], "none");
  EXPECT_EQ(prints[1]["engine"], engine.string());
}

// VERROWIN_ENGINE comes first and the build folder in the working directory last. The kit decides
// what lies between: with one it is the engine folder, without one the place beside the launcher,
// and the other place isn't looked at.
TEST_F(PathsLookup, EngineCandidates) {
  App app(folder / "app");
  fs::path kit = folder / "kit";
  writeFile(kit / "kit.json", "{}");
  fs::path support = folder / "support";
  fs::path chosen = folder / "chosen/verrowin";
  fs::path inEngineDir = support / "engine/verrowin";
  fs::path besideLauncher = app.bin / "verrowin";
  fs::path inBuild = cwd / "build/verrowin";
  writeFile(folder / "not-executable", "#!/bin/sh\n");
  const std::string saveDir = "VERROWIN_SAVE_DIR=" + support.string();
  const std::string withKit = "VERROWIN_KIT=" + kit.string();
  struct Row {
    const char* name;
    std::vector<fs::path> present;
    std::vector<std::string> environment;
    std::string engine;
  };
  // Each place is shown to win with the later ones present. The two "never" rows leave just the
  // place that must not be searched, so any use of it would show as something other than "none".
  const Row rows[] = {
      {"environment first",
       {chosen, inEngineDir, besideLauncher, inBuild},
       {saveDir, withKit, "VERROWIN_ENGINE=" + chosen.string()},
       chosen.string()},
      {"kit: engine folder", {inEngineDir, besideLauncher, inBuild}, {saveDir, withKit}, inEngineDir.string()},
      {"kit: never beside the launcher", {besideLauncher}, {saveDir, withKit}, "none"},
      {"kit: build folder last", {besideLauncher, inBuild}, {saveDir, withKit}, inBuild.string()},
      {"no kit: beside the launcher", {inEngineDir, besideLauncher, inBuild}, {saveDir}, besideLauncher.string()},
      {"no kit: never the engine folder", {inEngineDir}, {saveDir}, "none"},
      {"no kit: build folder last", {inEngineDir, inBuild}, {saveDir}, inBuild.string()},
      {"not executable passed over",
       {inBuild},
       {saveDir, "VERROWIN_ENGINE=" + (folder / "not-executable").string()},
       inBuild.string()},
      {"empty value passed over", {inBuild}, {saveDir, "VERROWIN_ENGINE="}, inBuild.string()},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // Every candidate goes before the row's own are written, since one left from an earlier row
    // could win. Removing a file that isn't there is no error.
    for (const fs::path& path : {chosen, inEngineDir, besideLauncher, inBuild}) fs::remove(path);
    for (const fs::path& path : row.present) testing::writeExecutable(path, "#!/bin/sh\n");
    EXPECT_EQ(probeOnce(app.launcher, row.environment)["engine"], row.engine);
  }
}

// The file's whole content, without the white space around it, is one path. It has to be valid
// UTF-8 and name a folder with a Makefile, or there is no source root.
TEST_F(PathsLookup, SourceRootComesFromTheResourcesFile) {
  App app(folder / "app");
  fs::path tree = folder / "source tree";
  writeFile(tree / "Makefile", "all:\n");
  fs::path lines = folder / "two\nlines";
  writeFile(lines / "Makefile", "all:\n");
  struct Row {
    const char* name;
    std::optional<std::string> content;
    std::string sourceRoot;
  };
  // A line break inside the path belongs to it. The probe prints it as a backslash and an "n" to
  // keep one line for each location, so the expected value has those two characters.
  const Row rows[] = {
      {"trimmed", tree.string() + "\n   ", tree.string()},
      {"leading space and tabs", " \t" + tree.string() + "\r\n", tree.string()},
      {"two lines taken whole", lines.string() + "\n", (folder / "two\\nlines").string()},
      {"no Makefile", (folder / "elsewhere").string(), "none"},
      {"not UTF-8", tree.string() + "\xFF", "none"},
      {"no file", std::nullopt, "none"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    fs::remove(app.resources / "source-root");
    if (row.content) writeFile(app.resources / "source-root", *row.content);
    // For the row without a file, this makes sure that the file is what's missing and not the
    // folder.
    fs::create_directories(app.resources);
    EXPECT_EQ(probeOnce(app.launcher, {})["sourceRoot"], row.sourceRoot);
  }
  // Without a resources folder there is no source tree at all.
  EXPECT_EQ(probeOnce(PATHS_PROBE, {})["sourceRoot"], "none");
}

// Several worlds in one process: each Locations value gives its own files,
// and the engine looked up for its kit is the one in its engine folder.
TEST(GivenLocations, GiveTheirOwnFilesAndEngine) {
  TempFolder folder;
  const fs::path kit = folder / "kit";
  const fs::path engine = folder / "with kit" / "engine" / "verrowin";
  testing::writeExecutable(engine, "#!/bin/sh\n");
  ::unsetenv("VERROWIN_ENGINE");
  // Locations made this way take their folders as given: nothing here creates the kit folder, yet
  // withKit returns it below.
  const Locations plain(folder / "plain", std::nullopt);
  const Locations withKit(folder / "with kit", kit);
  EXPECT_EQ(plain.ini(), folder / "plain" / "verrowin.ini");
  EXPECT_EQ(plain.kit(), std::nullopt);
  EXPECT_EQ(withKit.support(), folder / "with kit");
  EXPECT_EQ(withKit.saves(), folder / "with kit" / "QUARMBLE" / "TOLVANE");
  EXPECT_EQ(withKit.disc(), folder / "with kit" / "disc");
  EXPECT_EQ(withKit.kit(), kit);
  // VERROWIN_ENGINE would win over the engine folder, which is why it is removed from the
  // environment above.
  EXPECT_EQ(withKit.engine(withKit.kit()), engine);
  EXPECT_EQ(plain.support(), folder / "plain");
  EXPECT_EQ(plain.engineDir(), folder / "plain" / "engine");
}

}  // namespace
}  // namespace verrowin
