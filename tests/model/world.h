// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace verrowin::testing {

// The places one model test program shares. The support folder and the kit
// are fixed at their first use for the life of the process, so a program
// chooses them once, before its first test: with the stand-in kit, or with
// no kit at all (an engine at enginePath(), a source tree when a test asks
// for one).
class World {
 public:
  enum class Kit { Present, Absent };
  // Registers the set-up; call from a static initialiser of the program.
  static bool choose(Kit kit);

  static const std::filesystem::path& root();  // a temporary folder, also $HOME
  static std::filesystem::path standins();     // what the stand-ins read and record
  static std::filesystem::path discs();        // where tests put their disc folders
  static std::filesystem::path enginePath();   // $VERROWIN_ENGINE, without a kit
  static std::filesystem::path sourceTree();   // a source tree, once useSourceTree() ran

  // Everything a test may have left: the support folder's content, the
  // stand-ins' records and answers, the discs, the engine, the source tree.
  static void reset();

  // Puts the stand-in engine where Paths::engine() finds it.
  static void installEngine();
  // Names a copy of the stand-in source tree in the resources' source-root.
  static void useSourceTree();

  // Our own environment, sorted, as a child inherits it.
  static std::vector<std::string> environment();
};

}  // namespace verrowin::testing
