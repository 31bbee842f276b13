// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/child_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>

#include "platform/cancellation.h"
#include "platform/child_spawner.h"
#include "platform/folder_lock.h"
#include "platform/process_identity.h"

// Starts child processes with chosen streams, signals, group and lock, and waits for their end.
// spawnChild only starts; runChild starts, records the child as the lock's worker and then waits,
// either plainly or through watchChild, which polls for the child's end, its output, ticks and
// cancellation in one loop. Every child started here has to be reaped by one of the waiting
// functions, and runChild does that itself. Cancelling works on the child's process group, so
// runChild asks for one whenever the watch has a cancellation.
extern char** environ;

namespace verrowin {
namespace {

// Owns the spawn actions, so that each early return in spawnChild destroys them. Not copyable,
// since two owners would destroy the same object twice.
class FileActions {
 public:
  FileActions() { posix_spawn_file_actions_init(&m_actions); }
  ~FileActions() { posix_spawn_file_actions_destroy(&m_actions); }
  FileActions(const FileActions&) = delete;
  FileActions& operator=(const FileActions&) = delete;
  posix_spawn_file_actions_t* get() { return &m_actions; }

 private:
  posix_spawn_file_actions_t m_actions;
};

class Attributes {
 public:
  Attributes() { posix_spawnattr_init(&m_attributes); }
  ~Attributes() { posix_spawnattr_destroy(&m_attributes); }
  Attributes(const Attributes&) = delete;
  Attributes& operator=(const Attributes&) = delete;
  posix_spawnattr_t* get() { return &m_attributes; }

 private:
  posix_spawnattr_t m_attributes;
};

// Adds the action that gives the child's `target` descriptor its stream. Like the posix_spawn
// functions it returns an error number, 0 for success, and leaves errno out of it; an inherited
// stream needs no action.
int routeStream(posix_spawn_file_actions_t* actions, ChildStream stream, int target) {
  switch (stream.kind) {
    case ChildStream::Kind::NullDevice:
      return posix_spawn_file_actions_addopen(actions, target, "/dev/null",
                                              target == STDIN_FILENO ? O_RDONLY : O_WRONLY, 0);
    case ChildStream::Kind::Descriptor:
      return posix_spawn_file_actions_adddup2(actions, stream.descriptor, target);
    case ChildStream::Kind::Inherit:
      return 0;
  }
  return 0;
}

int prepareFileActions(posix_spawn_file_actions_t* actions, const ChildSpec& command) {
  if (int rc = routeStream(actions, command.standardInput, STDIN_FILENO)) return rc;
  if (int rc = routeStream(actions, command.standardOutput, STDOUT_FILENO)) return rc;
  if (int rc = routeStream(actions, command.standardError, STDERR_FILENO)) return rc;
  // The lock, when there is one, becomes descriptor 3 in the child, and closing starts at 4;
  // without it, closing starts at 3.
  int firstClosed = STDERR_FILENO + 1;
  if (command.lock >= 0) {
    // dup2 clears close-on-exec on the copy, also when the numbers match.
    if (int rc = posix_spawn_file_actions_adddup2(actions, command.lock, firstClosed)) return rc;
    ++firstClosed;
  }
#if defined(__GLIBC__)
  // The actions run in the order they were added, so this has to follow the dup2 calls, whose
  // sources may be among the descriptors it closes.
  if (int rc = posix_spawn_file_actions_addclosefrom_np(actions, firstClosed)) return rc;
#endif
  // macOS closes the rest through POSIX_SPAWN_CLOEXEC_DEFAULT instead.
  if (command.workingDirectory) {
    if (int rc = posix_spawn_file_actions_addchdir_np(actions, command.workingDirectory->c_str())) return rc;
  }
  return 0;
}

int prepareAttributes(posix_spawnattr_t* attributes, const ChildSpec& command) {
  sigset_t none;
  sigemptyset(&none);
  sigset_t all;
  sigfillset(&all);
  // Blocked and ignored signals would pass through exec to the child, so it starts with none
  // blocked and all at their default action.
  short flags = POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF;
#if defined(__APPLE__)
  flags |= POSIX_SPAWN_CLOEXEC_DEFAULT;
#endif
#if defined(POSIX_SPAWN_SETSID)
  if (command.ownSession) flags |= POSIX_SPAWN_SETSID;
#endif
  // A new session already brings a group of its own, and a session leader may not change its
  // group.
  if (command.ownProcessGroup && !command.ownSession) {
    flags |= POSIX_SPAWN_SETPGROUP;
    // Group 0 stands for the child's own pid, which is what lets kill(-pid) reach the whole group.
    if (int rc = posix_spawnattr_setpgroup(attributes, 0)) return rc;
  }
  if (int rc = posix_spawnattr_setsigmask(attributes, &none)) return rc;
  if (int rc = posix_spawnattr_setsigdefault(attributes, &all)) return rc;
  return posix_spawnattr_setflags(attributes, flags);
}

std::vector<char*> pointersTo(const std::vector<std::string>& texts) {
  std::vector<char*> pointers;
  pointers.reserve(texts.size() + 1);
  // The pointers borrow the strings' memory: `texts` must stay alive and unchanged until the child
  // is started. exec's interface wants char* but does not write through them.
  for (const std::string& text : texts) pointers.push_back(const_cast<char*>(text.c_str()));
  pointers.push_back(nullptr);
  return pointers;
}

}  // namespace

Spawned spawnChild(const ChildSpec& command) {
  std::vector<std::string> argv;
  argv.reserve(command.arguments.size() + 1);
  argv.push_back(command.executable.string());
  argv.insert(argv.end(), command.arguments.begin(), command.arguments.end());
  // Taken only once argv is complete, as adding to it could move the strings.
  std::vector<char*> argvPointers = pointersTo(argv);
  std::vector<char*> envPointers;
  if (command.environment) envPointers = pointersTo(*command.environment);
  char* const* envp = command.environment ? envPointers.data() : environ;
#if defined(__linux__)
  // A child in a session of its own outlives us by design; the others end
  // with us.
  if (!command.ownSession) return spawnEndingWithUs(command, argvPointers.data(), envp);
#endif

  // On Linux only a child with a session of its own gets this far.
  FileActions actions;
  Attributes attributes;
  if (int rc = prepareFileActions(actions.get(), command)) return {-1, {rc, std::generic_category()}};
  if (int rc = prepareAttributes(attributes.get(), command)) return {-1, {rc, std::generic_category()}};
  pid_t pid = -1;
  int rc = posix_spawn(&pid, command.executable.c_str(), actions.get(), attributes.get(), argvPointers.data(), envp);
  // posix_spawn returns its error number instead of setting errno.
  if (rc != 0) return {-1, {rc, std::generic_category()}};
  return {pid, {}};
}

ChildEnd waitForChildEnd(pid_t pid) {
  int status = 0;
  while (waitpid(pid, &status, 0) < 0) {
    // A signal that interrupts the wait is no end of the child; any other error gives up with a
    // default ChildEnd.
    if (errno != EINTR) return {};
  }
  // A child killed by signal 9 gives {9, true}, one that exits with code 9 gives {9, false}.
  if (WIFSIGNALED(status)) return {WTERMSIG(status), true};
  return {WEXITSTATUS(status), false};
}

// Drops whether a signal ended the child. Signal numbers start at 1, so 0 still means a normal
// exit with code 0.
ExitStatus waitForChild(pid_t pid) { return waitForChildEnd(pid).status; }

namespace {

using Clock = std::chrono::steady_clock;

constexpr Clock::time_point never = Clock::time_point::max();

// The poll timeout that wakes at the earlier of two deadlines; -1 waits
// without one.
int timeoutUntil(Clock::time_point first, Clock::time_point second) {
  const Clock::time_point deadline = std::min(first, second);
  if (deadline == never) return -1;
  // Rounded up: with 0.4 ms left, rounding down would give 0 and the loop would spin until the
  // deadline. A deadline already past gives 0, which polls without waiting.
  auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
  return static_cast<int>(std::max<std::chrono::milliseconds::rep>(0, left.count()));
}

// Polls until the child has ended, reading its output as it comes, waking
// for each tick and for the cancellation: SIGTERM to the child's group at
// once, SIGKILL when the grace has passed. Reaps the child and returns its
// status.
ExitStatus watchChild(pid_t pid, const ChildWatch& watch, bool& cancelled) {
  int pidfd = openPidDescriptor(pid);
  if (pidfd < 0) return waitForChild(pid);
  const int wake = watch.cancellation ? watch.cancellation->wakeDescriptor() : -1;
  int output = watch.onOutput ? watch.output : -1;
  Clock::time_point nextTick = watch.tick ? Clock::now() + watch.interval : never;
  Clock::time_point killAt = never;
  for (;;) {
    // poll skips negative descriptors. The wake descriptor is left out once cancelled, since it
    // stays readable and would end every later poll at once.
    pollfd watched[3] = {{pidfd, POLLIN, 0}, {cancelled ? -1 : wake, POLLIN, 0}, {output, POLLIN, 0}};
    // After EINTR the revents are still the zeros set above, so the round goes on to the deadlines
    // with nothing ready.
    if (::poll(watched, 3, timeoutUntil(nextTick, killAt)) < 0 && errno != EINTR) break;
    if (watched[0].revents) break;
    if (watched[2].revents & POLLIN) watch.onOutput();
    // Every writer gone: nothing more will come.
    else if (watched[2].revents)
      output = -1;
    if (!cancelled && watch.cancellation && watch.cancellation->cancelled()) {
      cancelled = true;
      ::kill(-pid, SIGTERM);
      // From here the poll also wakes when the grace runs out, even if the child stays silent.
      killAt = Clock::now() + watch.grace;
    }
    if (Clock::now() >= killAt) {
      ::kill(-pid, SIGKILL);
      // SIGKILL is sent once; the loop then waits for the child's end to show on its pidfd.
      killAt = never;
    }
    if (Clock::now() >= nextTick) {
      watch.tick();
      // Counted from the end of the tick, so a slow tick delays the next one and none pile up.
      nextTick = Clock::now() + watch.interval;
    }
  }
  ::close(pidfd);
  ExitStatus status = waitForChild(pid);
  // What the cancelled child started goes with it.
  if (cancelled) ::kill(-pid, SIGKILL);
  return status;
}

}  // namespace

RunResult runChild(const ChildSpec& command, const ChildWatch& watch) {
  // Cancelled before the start: no child is made, and the result says cancelled with status -1.
  if (watch.cancellation && watch.cancellation->cancelled()) return {{}, -1, true};
  ChildSpec watched = command;
  // Without its own group the child would share ours, and watchChild's kill(-pid) would not find
  // it.
  if (watch.cancellation) watched.ownProcessGroup = true;
  Spawned spawned = spawnChild(watched);
  if (spawned.error) return {spawned.error, -1};
  // A launcher killed meanwhile leaves this child at the work: the lock's
  // record names it, so that the work counts as live while it runs.
  if (command.lock >= 0) FolderLock::recordWorker(command.lock, spawned.pid);
  if (watch.started) watch.started(spawned.pid);
  RunResult result;
  // With nothing to serve while the child runs, a blocking wait is enough.
  if (!watch.cancellation && !watch.tick && !watch.onOutput)
    result.status = waitForChild(spawned.pid);
  else
    result.status = watchChild(spawned.pid, watch, result.cancelled);
  return result;
}

}  // namespace verrowin
