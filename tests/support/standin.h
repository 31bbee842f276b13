// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "model/system_tools.h"

namespace verrowin::testing {

// tests/fixtures in the source tree: the stand-ins themselves.
std::filesystem::path fixtures();

// The system tools as the recording stand-ins of bsdtar and chmod.
SystemTools recordingTools();

// The folder where the stand-ins record their calls and take their orders:
// $VERROWIN_STANDIN_DIR, which a test program sets before it starts one.
std::filesystem::path standinFolder();

// How a stand-in (tests/fixtures) was started, as it recorded it. Each
// stand-in has a name, its role and command: "kit.check", "kit.build",
// "kit.extract", "engine.check", "engine.play", "make.build",
// "tools.bsdtar", "tools.chmod".
struct Call {
  std::vector<std::string> arguments;    // after the executable
  std::vector<std::string> environment;  // sorted
  std::string workingDirectory;
  std::string standardOutput;  // what the stream is: a file's path, /dev/null...
  std::string standardError;
  long outputSizeAtStart = -1;  // the size of what standard output went to
  pid_t pid = -1;
  pid_t session = -1;
  // For make.build, the make that ran the recipe.
  std::vector<std::string> makeArguments;  // its argv[0] included
  std::vector<std::string> makeEnvironment;
};

// Forgets every call, order and hold: the folder is emptied.
void clearStandins();

// Every call of the named stand-in so far, in no particular order.
std::vector<Call> callsOf(std::string_view name);

// Makes the named stand-in end with this status ("3"), or by a signal
// ("signal KILL").
void answer(std::string_view name, std::string_view status);

// Makes the named stand-in write these bytes to its two streams.
void writeOutput(std::string_view name, std::string_view out, std::string_view err);

// Makes the named stand-in set these key=value lines in the settings file,
// as the engine writes its own settings, before it waits on any hold.
void setSettings(std::string_view name, std::string_view lines);

// Makes the named stand-in write this save into the slot of the saves
// folder, as the engine does, before it waits on any hold.
void writeSave(std::string_view name, int slot, std::string_view saveName);

// Keeps the named stand-in waiting, once it has recorded its call (or,
// lingering, once it has also written its output), until released. Made
// before the action that starts it. InHelper keeps a helper process that
// the stand-in leaves behind with all its descriptors, as a game or a
// kit may: the stand-in itself ends.
class Hold {
 public:
  enum class When { BeforeOutput, AfterOutput, InHelper };
  explicit Hold(std::string_view name, When when = When::BeforeOutput);
  ~Hold();
  Hold(const Hold&) = delete;
  Hold& operator=(const Hold&) = delete;

  // Waits until the stand-in is there, keeping it waiting.
  void waitUntilHeld();
  // Waits until the stand-in is there, and lets it go on.
  void release();

 private:
  std::filesystem::path m_fifo;
  int m_writer = -1;
  bool m_released = false;
};

}  // namespace verrowin::testing
