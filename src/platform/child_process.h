// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

namespace verrowin {

class Cancellation;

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
  ChildStream standardInput = ChildStream::inherit();
  ChildStream standardOutput;
  ChildStream standardError;
  // A new session, so the child outlives our terminal and us. Any other
  // child gets SIGTERM when we end, however we end (on Linux).
  bool ownSession = false;
  bool ownProcessGroup = false;  // a group of its own, so that ending it ends what it started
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

// How a child ended: its exit status, or the number of the signal that
// ended it, as `bySignal` tells.
struct ChildEnd {
  ExitStatus status = -1;
  bool bySignal = false;
};

// Blocks until the child has ended.
ChildEnd waitForChildEnd(pid_t pid);
ExitStatus waitForChild(pid_t pid);

struct RunResult {
  std::error_code startError;
  ExitStatus status = -1;
  bool cancelled = false;  // ended, or never started, because the work was cancelled
  bool started() const { return !startError; }
};

// How long a cancelled child has, after SIGTERM, before SIGKILL.
constexpr std::chrono::milliseconds cancelGrace{2000};

// How background work watches a child it waits for.
struct ChildWatch {
  // When cancelled, the child's whole process group gets SIGTERM, then
  // SIGKILL once `grace` has passed; a child watched this way is started in
  // a process group of its own.
  const Cancellation* cancellation = nullptr;
  std::chrono::milliseconds grace = cancelGrace;
  // Called on the waiting thread every `interval` while the child runs, to
  // measure progress.
  std::function<void()> tick;
  std::chrono::milliseconds interval{250};
  // A descriptor to read while the child runs, such as the read end of its
  // output's pipe: `onOutput` is called on the waiting thread whenever it
  // is readable, so the child never waits for a reader.
  int output = -1;
  std::function<void()> onOutput;
  // Called on the waiting thread once the child has started, with its
  // process id (which is also its group's, when it has a group of its own).
  std::function<void(pid_t)> started;
};

// Starts the child and waits for it: only ever called off the main thread.
RunResult runChild(const ChildSpec& command, const ChildWatch& watch = {});

}  // namespace verrowin
