// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/inotify.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "reliability/helper_process.h"
#include "shell/single_instance.h"
#include "support/files.h"
#include "support/folder_watch.h"
#include "support/temp_folder.h"

// Launchers started for real, one after the other, on one support folder.
namespace verrowin {

namespace fs = std::filesystem;
using testing::HelperProcess;

// A folder's new entries, for a test to wait for one without sleeping.
class EntryWatch {
 public:
  explicit EntryWatch(const fs::path& folder) : m_folder(folder), m_watch(folder, IN_CREATE | IN_MOVED_TO) {}

  // Until the entry is made; one there before counts unless `fresh`.
  bool waitFor(const std::string& name, bool fresh) {
    return (!fresh && fs::exists(m_folder / name)) || m_watch.waitFor(name);
  }

 private:
  fs::path m_folder;
  testing::FolderWatch m_watch;
};

inline std::string requestLine(const fs::path& disc) { return R"({"path":")" + disc.string() + "\"}\n"; }

class SecondStart : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(runtime);
    fs::permissions(runtime, fs::perms::owner_all);
    setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
    setenv("HOME", (folder / "home").c_str(), 1);
    unsetenv("XDG_STATE_HOME");
    useSupport(first);
    testing::writeFile(disc / "TOLVANE.EXE", "MZ");
  }

  // The support folder the next launcher started gets.
  static void useSupport(const fs::path& support) { setenv("VERROWIN_SAVE_DIR", support.c_str(), 1); }
  static std::string socketName(const fs::path& support) {
    return SingleInstance::socketPath(support)->filename().string();
  }
  std::unique_ptr<HelperProcess> start(std::vector<std::string> arguments = {}) {
    return std::make_unique<HelperProcess>(VERROWIN_LAUNCHER, arguments);
  }
  // A launcher, once it listens; one that replaces a stale socket makes
  // its own anew.
  std::unique_ptr<HelperProcess> startListening(const fs::path& support, bool replacesStale = false) {
    useSupport(support);
    EntryWatch watch(runtime);
    auto launcher = start();
    EXPECT_TRUE(watch.waitFor(socketName(support), replacesStale)) << "never listened";
    return launcher;
  }

  testing::TempFolder folder;
  fs::path runtime = folder / "runtime";
  fs::path first = folder / "first support";
  fs::path disc = folder / "Game Disc";
};

}  // namespace verrowin
