// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace verrowin {

// One process, told apart from a later one that reuses its pid by its
// start time (in clock ticks since boot, as /proc/PID/stat gives it).
struct ProcessId {
  pid_t pid = -1;
  std::uint64_t started = 0;
  friend bool operator==(ProcessId, ProcessId) = default;
};

// The process as it is now; nothing when there is none of that pid.
std::optional<ProcessId> identify(pid_t pid);
ProcessId thisProcess();
// Whether that very process still runs (a zombie has ended).
bool isRunning(ProcessId process);

// Where pids mean what they say: the boot, the host and the pid namespace.
// A process recorded under another one cannot be looked up from here.
struct PidScope {
  std::string boot;
  std::string host;
  std::string pidNamespace;
  bool operator==(const PidScope&) const = default;
};
const PidScope& thisPidScope();

// A descriptor that becomes readable when the process ends; -1 when there
// is none of that pid.
int openPidDescriptor(pid_t pid);

// Blocks until none of these processes runs (off the main thread only):
// each is watched through a pidfd, which a reused pid cannot fool.
void waitUntilEnded(const std::vector<ProcessId>& processes);

}  // namespace verrowin
