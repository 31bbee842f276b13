// SPDX-License-Identifier: GPL-3.0-or-later
// Finding the programs the launcher starts, and telling a sandbox: in a
// Flatpak sandbox bsdtar and make live in /app/bin, not at their usual
// places, and the make build must find the application's programs too.
#include "platform/tool_lookup.h"

#include <gtest/gtest.h>

#include "platform/child_process.h"
#include "platform/sandbox.h"
#include "support/files.h"
#include "support/temp_folder.h"

namespace verrowin {
namespace {

namespace fs = std::filesystem;
using testing::TempFolder;

TEST(Sandbox, IsTheRootsMark) {
  TempFolder root;
  EXPECT_FALSE(sandboxMarked(root.path()));
  fs::create_directory(root / ".flatpak-info");
  EXPECT_FALSE(sandboxMarked(root.path())) << "a folder of that name is no mark";
  fs::remove(root / ".flatpak-info");
  testing::writeFile(root / ".flatpak-info", "[Application]\nname=org.verrowin.launcher\n");
  EXPECT_TRUE(sandboxMarked(root.path()));
}

TEST(ToolLookup, SearchesTheApplicationsProgramsFirstInASandbox) {
  const struct {
    const char* searchPath;
    bool sandboxed;
    std::vector<fs::path> folders;
  } rows[] = {
      {"/usr/bin:/bin", false, {"/usr/bin", "/bin"}},
      {"/usr/bin:/bin", true, {"/app/bin", "/usr/bin", "/bin"}},
      {"", true, {"/app/bin"}},
      {"::relative:/opt/x/bin:", false, {"/opt/x/bin"}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.searchPath);
    EXPECT_EQ(toolFolders(row.searchPath, row.sandboxed), row.folders);
  }
  EXPECT_EQ(buildSearchPath(true).rfind("/app/bin:", 0), 0U);
  EXPECT_EQ(buildSearchPath(false).find("/app/bin"), std::string::npos);
  EXPECT_NE(buildSearchPath(false).find("/usr/bin"), std::string::npos);
}

TEST(ToolLookup, TakesTheUsualPlaceElseTheFirstExecutableFound) {
  TempFolder folder;
  const fs::path app = folder / "app" / "bin";
  const fs::path usr = folder / "usr" / "bin";
  testing::writeFile(app / "make", "not executable\n");
  testing::writeExecutable(usr / "make", "#!/bin/sh\necho made\n");
  testing::writeExecutable(app / "bsdtar", "#!/bin/sh\nexit 7\n");
  const std::vector<fs::path> folders = {app, usr};
  const fs::path missing = folder / "nowhere";
  const struct {
    fs::path usual;
    fs::path found;
  } rows[] = {
      {usr / "make", usr / "make"},          // at its usual place
      {missing / "make", usr / "make"},      // the first executable one
      {missing / "bsdtar", app / "bsdtar"},  // the application's own
      {missing / "chmod", missing / "chmod"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.usual);
    EXPECT_EQ(toolPath(row.usual, folders), row.found);
  }
  // What is found is what runs.
  ChildSpec command;
  command.executable = toolPath(missing / "bsdtar", folders);
  EXPECT_EQ(runChild(command).status, 7);
}

}  // namespace
}  // namespace verrowin
