// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/system_limits.h"

#include <grp.h>
#include <pthread.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <vector>

namespace verrowin::testing {
namespace {

// Puts this process under a thread limit as an unprivileged user, and later undoes it. Lowering
// saves the groups and the old limit in the two globals, changes user, counts the threads that
// user already has and sets the limit from that count; lifting restores from the same globals.
// Root stays the saved user in between, which is what makes the way back possible.
constexpr uid_t unprivileged = 65534;

std::vector<gid_t> g_groupsBefore;
std::optional<rlimit> g_limitBefore;

// Reads errno, so it must run straight after the call that failed.
std::string because(const char* what) { return std::string(what) + ": " + std::strerror(errno); }

bool threadStarts() {
  pthread_t thread;
  if (pthread_create(
          &thread, nullptr, [](void*) -> void* { return nullptr; }, nullptr) != 0)
    return false;
  // Joined, so that the trial thread is gone before the caller goes on.
  pthread_join(thread, nullptr);
  return true;
}

// What the limit counts: the threads of every process whose real user is
// this one.
rlim_t threadsOf(uid_t user) {
  namespace fs = std::filesystem;
  rlim_t count = 0;
  std::error_code gone;  // a process may end while we look
  for (const fs::directory_entry& process : fs::directory_iterator("/proc", gone)) {
    // "self" and "thread-self" name a process a second time.
    if (process.is_symlink(gone)) continue;
    for (const fs::directory_entry& task : fs::directory_iterator(process.path() / "task", gone)) {
      std::ifstream status(task.path() / "status");
      for (std::string line; std::getline(status, line);) {
        // The first number on the line is the real user: "Uid:" followed by 65534, 65534, 0, 65534
        // compares 65534 and adds 1; another user adds 0.
        if (line.starts_with("Uid:")) count += std::stoul(line.substr(4)) == user;
      }
    }
  }
  return count;
}

}  // namespace

std::string allowOnly(int more) {
  if (::getuid() != 0) return "needs root to act as user 65534, since the process limit does not bind root";
  // Its groups too: root's group would still decide what it may open.
  g_groupsBefore.resize(static_cast<std::size_t>(::getgroups(0, nullptr)));
  (void)!::getgroups(static_cast<int>(g_groupsBefore.size()), g_groupsBefore.data());
  // Groups go first, since a process that has given up root may not change them. The last 0 keeps
  // root as the saved id.
  if (::setgroups(0, nullptr) != 0 || ::setresgid(unprivileged, unprivileged, 0) != 0 ||
      ::setresuid(unprivileged, unprivileged, 0) != 0)
    return because("cannot act as user 65534");
  rlimit before{};
  if (::getrlimit(RLIMIT_NPROC, &before) != 0) return because("cannot read the process limit");
  g_limitBefore = before;
  // Only the soft limit drops: with 3 threads counted and `more` 0 it becomes 3. The hard limit
  // stays, so the old value can be set again.
  const rlimit lowered{threadsOf(unprivileged) + static_cast<rlim_t>(more), before.rlim_max};
  if (::setrlimit(RLIMIT_NPROC, &lowered) != 0) return because("cannot lower the process limit");
  // With nothing more allowed, a thread that still starts proves the limit is not enforced.
  if (more == 0 && threadStarts()) {
    liftLimit();
    return "the process limit does not bind here";
  }
  return {};
}

void liftLimit() {
  // The user comes back first, because restoring the groups needs root's rights.
  if (::geteuid() != 0 && ::setresuid(0, 0, 0) == 0) {
    (void)!::setresgid(0, 0, 0);
    (void)::setgroups(g_groupsBefore.size(), g_groupsBefore.data());
  }
  if (g_limitBefore) ::setrlimit(RLIMIT_NPROC, &*g_limitBefore);
  g_limitBefore.reset();
}

}  // namespace verrowin::testing
