// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/child_process.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

extern char** environ;

namespace verrowin {
namespace {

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

int routeStream(posix_spawn_file_actions_t* actions, ChildStream stream, int target) {
  switch (stream.kind) {
    case ChildStream::Kind::NullDevice:
      return posix_spawn_file_actions_addopen(actions, target, "/dev/null", O_WRONLY, 0);
    case ChildStream::Kind::Descriptor:
      return posix_spawn_file_actions_adddup2(actions, stream.descriptor, target);
    case ChildStream::Kind::Inherit:
      return 0;
  }
  return 0;
}

int prepareFileActions(posix_spawn_file_actions_t* actions, const ChildSpec& command) {
  if (int rc = routeStream(actions, command.standardOutput, STDOUT_FILENO)) return rc;
  if (int rc = routeStream(actions, command.standardError, STDERR_FILENO)) return rc;
  int firstClosed = STDERR_FILENO + 1;
  if (command.lock >= 0) {
    // dup2 clears close-on-exec on the copy, also when the numbers match.
    if (int rc = posix_spawn_file_actions_adddup2(actions, command.lock, firstClosed)) return rc;
    ++firstClosed;
  }
#if defined(__GLIBC__)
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
  short flags = POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF;
#if defined(__APPLE__)
  flags |= POSIX_SPAWN_CLOEXEC_DEFAULT;
#endif
#if defined(POSIX_SPAWN_SETSID)
  if (command.ownSession) flags |= POSIX_SPAWN_SETSID;
#endif
  if (int rc = posix_spawnattr_setsigmask(attributes, &none)) return rc;
  if (int rc = posix_spawnattr_setsigdefault(attributes, &all)) return rc;
  return posix_spawnattr_setflags(attributes, flags);
}

std::vector<char*> pointersTo(const std::vector<std::string>& texts) {
  std::vector<char*> pointers;
  pointers.reserve(texts.size() + 1);
  for (const std::string& text : texts) pointers.push_back(const_cast<char*>(text.c_str()));
  pointers.push_back(nullptr);
  return pointers;
}

}  // namespace

Spawned spawnChild(const ChildSpec& command) {
  FileActions actions;
  Attributes attributes;
  if (int rc = prepareFileActions(actions.get(), command)) return {-1, {rc, std::generic_category()}};
  if (int rc = prepareAttributes(attributes.get(), command)) return {-1, {rc, std::generic_category()}};

  std::vector<std::string> argv;
  argv.reserve(command.arguments.size() + 1);
  argv.push_back(command.executable.string());
  argv.insert(argv.end(), command.arguments.begin(), command.arguments.end());
  std::vector<char*> argvPointers = pointersTo(argv);
  std::vector<char*> envPointers;
  if (command.environment) envPointers = pointersTo(*command.environment);

  pid_t pid = -1;
  int rc = posix_spawn(&pid, command.executable.c_str(), actions.get(), attributes.get(), argvPointers.data(),
                       command.environment ? envPointers.data() : environ);
  if (rc != 0) return {-1, {rc, std::generic_category()}};
  return {pid, {}};
}

ExitStatus waitForChild(pid_t pid) {
  int status = 0;
  while (waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) return -1;
  }
  if (WIFSIGNALED(status)) return WTERMSIG(status);
  return WEXITSTATUS(status);
}

RunResult runChild(const ChildSpec& command) {
  Spawned spawned = spawnChild(command);
  if (spawned.error) return {spawned.error, -1};
  return {{}, waitForChild(spawned.pid)};
}

}  // namespace verrowin
