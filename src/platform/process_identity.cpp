// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/process_identity.h"

#include <poll.h>
#include <sys/syscall.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <iterator>
#include <sstream>

namespace verrowin {
namespace {

struct ProcessState {
  char state = '?';
  std::uint64_t started = 0;
};

// /proc/PID/stat: the name in parentheses may hold anything, so the
// fields are counted from its last ')'; the state is the third field, the
// start time the 22nd.
std::optional<ProcessState> stateOf(pid_t pid) {
  std::ifstream file("/proc/" + std::to_string(pid) + "/stat");
  std::string stat((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  std::size_t end = stat.rfind(')');
  if (end == std::string::npos) return std::nullopt;
  std::istringstream fields(stat.substr(end + 1));
  ProcessState state;
  fields >> state.state;
  std::string skipped;
  for (int field = 4; field < 22; ++field) fields >> skipped;
  if (!(fields >> state.started)) return std::nullopt;
  return state;
}

std::string firstLineOf(const char* path) {
  std::ifstream file(path);
  std::string line;
  std::getline(file, line);
  return line;
}

std::string linkTarget(const char* path) {
  char target[256];
  ssize_t length = ::readlink(path, target, sizeof target);
  return length > 0 ? std::string(target, static_cast<std::size_t>(length)) : std::string();
}

}  // namespace

// Called directly since this glibc declares pidfd_open without C linkage.
int openPidDescriptor(pid_t pid) { return static_cast<int>(::syscall(SYS_pidfd_open, pid, 0)); }

std::optional<ProcessId> identify(pid_t pid) {
  std::optional<ProcessState> state = stateOf(pid);
  if (!state) return std::nullopt;
  return ProcessId{pid, state->started};
}

ProcessId thisProcess() {
  static const ProcessId self = identify(::getpid()).value_or(ProcessId{::getpid(), 0});
  return self;
}

bool isRunning(ProcessId process) {
  std::optional<ProcessState> state = stateOf(process.pid);
  return state && state->started == process.started && state->state != 'Z' && state->state != 'X';
}

const PidScope& thisPidScope() {
  static const PidScope scope = [] {
    utsname names{};
    return PidScope{firstLineOf("/proc/sys/kernel/random/boot_id"), ::uname(&names) == 0 ? names.nodename : "",
                    linkTarget("/proc/self/ns/pid")};
  }();
  return scope;
}

void waitUntilEnded(const std::vector<ProcessId>& processes) {
  std::vector<pollfd> watched;
  for (ProcessId process : processes) {
    int fd = openPidDescriptor(process.pid);
    if (fd < 0) continue;  // already gone
    // Checked once the pidfd holds the process: the pid may have been
    // reused before.
    if (isRunning(process))
      watched.push_back({fd, POLLIN, 0});
    else
      ::close(fd);
  }
  for (pollfd& entry : watched) {
    while (::poll(&entry, 1, -1) < 0 && errno == EINTR) {
    }
    ::close(entry.fd);
  }
}

}  // namespace verrowin
