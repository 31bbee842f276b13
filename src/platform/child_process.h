// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

namespace verrowin {

// Where one of a child's output streams goes.
struct ChildStream {
  enum class Kind { NullDevice, Inherit, Descriptor };
  Kind kind = Kind::NullDevice;
  int descriptor = -1;

  static ChildStream nullDevice() { return {}; }
  static ChildStream inherit() { return {Kind::Inherit, -1}; }
  // The descriptor stays owned by the caller; the child gets a duplicate.
  static ChildStream into(int fd) { return fd >= 0 ? ChildStream{Kind::Descriptor, fd} : nullDevice(); }
};

// Everything a child is started with. There is never a shell in between:
// each argument reaches the child exactly as given.
struct ChildSpec {
  std::filesystem::path executable;
  std::vector<std::string> arguments;  // after argv[0], which is the executable's path
  std::optional<std::filesystem::path> workingDirectory;
  std::optional<std::vector<std::string>> environment;  // "NAME=value"; none inherits ours
  ChildStream standardOutput;
  ChildStream standardError;
  bool ownSession = false;  // a new session, so the child outlives our terminal and us
  // A support folder's locked descriptor (FolderLock) that the child keeps
  // as its descriptor 3, the one exception to "nothing beyond 0, 1 and 2":
  // the lock then lasts exactly as long as the child's work.
  int lock = -1;
};

// A child's end as we report it: the exit status, or the number of the
// signal that ended it.
using ExitStatus = std::int32_t;

struct Spawned {
  pid_t pid = -1;
  std::error_code error;  // set when the child could not be started
};

// Starts the child with a clean signal mask, default signal handlers and no
// descriptor of ours beyond 0, 1 and 2 (and the lock, when given). Never
// blocks on the child.
Spawned spawnChild(const ChildSpec& command);

// Blocks until the child has ended.
ExitStatus waitForChild(pid_t pid);

struct RunResult {
  std::error_code startError;
  ExitStatus status = -1;
  bool started() const { return !startError; }
};

// Starts the child and waits for it: only ever called off the main thread.
RunResult runChild(const ChildSpec& command);

}  // namespace verrowin
