// SPDX-License-Identifier: GPL-3.0-or-later
#include "helper_process.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <stdexcept>

#include "platform/child_process.h"

namespace verrowin::testing {

// Starts a program through spawnChild with its standard output on a pipe to the test. The
// constructor keeps the process id and the pipe's read end; the read methods block on that pipe,
// and the signal methods and wait use the id. Signals must be sent before wait, which resets the
// id to -1 so that the destructor has nothing left to kill.
HelperProcess::HelperProcess(const std::filesystem::path& executable, const std::vector<std::string>& arguments) {
  int fds[2];
  if (::pipe2(fds, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
  ChildSpec command;
  command.executable = executable;
  command.arguments = arguments;
  command.standardOutput = ChildStream::into(fds[1]);
  command.standardError = ChildStream::inherit();
  Spawned spawned = spawnChild(command);
  ::close(fds[1]);
  if (spawned.error) {
    ::close(fds[0]);
    throw std::runtime_error("cannot start " + executable.string() + ": " + spawned.error.message());
  }
  m_pid = spawned.pid;
  m_output = fds[0];
}

HelperProcess::~HelperProcess() {
  if (m_pid > 0) {
    ::kill(m_pid, SIGKILL);
    wait();
  }
  if (m_output >= 0) ::close(m_output);
}

bool HelperProcess::readBytes(std::size_t count) {
  char buffer[256];
  while (count > 0) {
    ssize_t got = ::read(m_output, buffer, std::min(count, sizeof buffer));
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return false;
    count -= static_cast<std::size_t>(got);
  }
  return true;
}

std::string HelperProcess::readLine() {
  std::string line;
  char c;
  while (true) {
    // Reading single bytes leaves whatever follows the line feed in the pipe for the next call.
    // When the output ends, the text gathered so far is returned, possibly empty.
    ssize_t got = ::read(m_output, &c, 1);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0 || c == '\n') return line;
    line += c;
  }
}

void HelperProcess::signal(int number) const { ::kill(m_pid, number); }

// A negative id addresses the group whose id is m_pid, so the helper must lead its own group.
void HelperProcess::signalGroup(int number) const { ::kill(-m_pid, number); }

HelperProcess::Ending HelperProcess::wait() {
  int status = 0;
  while (::waitpid(m_pid, &status, 0) < 0) {
    if (errno != EINTR) throw std::runtime_error("waitpid failed");
  }
  // Once reaped, the id may be given to another process.
  m_pid = -1;
  if (WIFSIGNALED(status)) return {true, WTERMSIG(status)};
  return {false, WEXITSTATUS(status)};
}

pid_t goneProcessId() {
  ChildSpec command;
  command.executable = "/bin/true";
  Spawned spawned = spawnChild(command);
  if (spawned.error) throw std::runtime_error("cannot start /bin/true");
  waitForChild(spawned.pid);
  return spawned.pid;
}

}  // namespace verrowin::testing
