// SPDX-License-Identifier: GPL-3.0-or-later
#include "world.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "files/paths.h"
#include "platform/self_location.h"
#include "support/files.h"
#include "support/standin.h"
#include "support/temp_folder.h"

extern char** environ;

namespace verrowin::testing {
namespace {

namespace fs = std::filesystem;

// Null until the set-up has run, so root() and the paths built on it must not be used from a
// static initialiser.
std::unique_ptr<TempFolder> g_root;
// Initialised with a constant, so a choice made by another source file's static initialiser is not
// overwritten later.
World::Kit g_kit = World::Kit::Absent;

// Relative to the program: /x/bin/test gives /x/share/verrowin-launcher. This lies outside the
// temporary folder.
fs::path resources() { return executablePath()->parent_path().parent_path() / "share" / "verrowin-launcher"; }

void setVariable(const char* name, const fs::path& value) { ::setenv(name, value.c_str(), 1); }

class WorldEnvironment : public ::testing::Environment {
 public:
  // Once per process, even when the tests are repeated: Paths keeps the
  // first support folder. The folder goes when the program ends.
  void SetUp() override {
    if (g_root) return;
    g_root = std::make_unique<TempFolder>();
    setVariable("HOME", World::root());
    // The launcher's state file (a remembered kit) under the home folder too.
    ::unsetenv("XDG_STATE_HOME");
    // A space in the support folder, so every path the model hands on
    // carries one.
    setVariable("VERROWIN_SAVE_DIR", World::root() / "Support Folder");
    setVariable("VERROWIN_STANDIN_DIR", World::standins());
    if (g_kit == World::Kit::Present) {
      setVariable("VERROWIN_KIT", fixtures() / "kit");
      ::unsetenv("VERROWIN_ENGINE");
    } else {
      setVariable("VERROWIN_KIT", "");
      setVariable("VERROWIN_ENGINE", World::enginePath());
      fs::create_directories(resources());
    }
    // Asks Paths only now, with the variables in place, because its first answer stays for the
    // whole run.
    ASSERT_EQ(Paths::kit().has_value(), g_kit == World::Kit::Present);
  }
};

}  // namespace

bool World::choose(Kit kit) {
  g_kit = kit;
  ::testing::AddGlobalTestEnvironment(new WorldEnvironment);
  return true;
}

const fs::path& World::root() { return g_root->path(); }
fs::path World::standins() { return root() / "standins"; }
fs::path World::discs() { return root() / "discs"; }
fs::path World::enginePath() { return root() / "engine slot" / "verrowin"; }
fs::path World::sourceTree() { return root() / "source"; }

void World::reset() {
  // Only the contents go; the root stays, since the variables hold its path.
  for (const fs::directory_entry& entry : fs::directory_iterator(root())) removeTree(entry.path());
  for (const fs::path& folder :
       {Paths::support(), standins() / "calls", discs(), enginePath().parent_path(), sourceTree()})
    fs::create_directories(folder);
  // Not under root(), so the loop above misses it, and one test's source tree would carry over to
  // the next.
  fs::remove(resources() / "source-root");
}

void World::installEngine() {
  // Creating a symlink fails if the name is taken, so a second call needs this.
  fs::remove(enginePath());
  fs::create_symlink(fixtures() / "engine" / "verrowin", enginePath());
}

void World::useSourceTree() {
  fs::remove(sourceTree() / "Makefile");
  fs::create_symlink(fixtures() / "source" / "Makefile", sourceTree() / "Makefile");
  writeFile(resources() / "source-root", sourceTree().string() + "\n");
}

std::vector<std::string> World::environment() {
  std::vector<std::string> entries;
  for (char** entry = environ; *entry; ++entry) entries.emplace_back(*entry);
  // Sorted so that comparing two environments does not depend on their order.
  std::sort(entries.begin(), entries.end());
  return entries;
}

}  // namespace verrowin::testing
