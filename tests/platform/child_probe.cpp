// SPDX-License-Identifier: GPL-3.0-or-later
// A child that reports how it was started: its arguments, working folder,
// environment, open descriptors, signal mask and handlers, and session. It
// writes the report to $PROBE_REPORT, prints $PROBE_STDOUT and
// $PROBE_STDERR, then ends with $PROBE_EXIT or by the signal $PROBE_SIGNAL.
#include <dirent.h>
#include <unistd.h>

#include <climits>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

// Works in three steps, each switched on by environment variables: print, report, end. The report
// has one tagged line per fact, such as "fd:7", so a test can pick out what it needs. It is closed
// before any signal is raised, because a process killed by a signal does not flush its streams.
extern char** environ;

int main(int argc, char** argv) {
  if (const char* out = std::getenv("PROBE_STDOUT")) std::fputs(out, stdout);
  // Flushed by hand for the same reason; standard error is not buffered.
  std::fflush(stdout);
  if (const char* err = std::getenv("PROBE_STDERR")) std::fputs(err, stderr);

  if (const char* reportPath = std::getenv("PROBE_REPORT")) {
    FILE* report = std::fopen(reportPath, "w");
    if (!report) return 100;
    for (int i = 0; i < argc; ++i) std::fprintf(report, "arg:%s\n", argv[i]);
    char cwd[PATH_MAX];
    if (getcwd(cwd, sizeof cwd)) std::fprintf(report, "cwd:%s\n", cwd);
    for (char** entry = environ; *entry; ++entry) std::fprintf(report, "env:%s\n", *entry);
    int reportFd = fileno(report);
    if (DIR* fds = opendir("/proc/self/fd")) {
      int listFd = dirfd(fds);
      while (dirent* entry = readdir(fds)) {
        if (entry->d_name[0] == '.') continue;
        int fd = std::atoi(entry->d_name);
        // Leaves out the standard streams and the two descriptors this program opened itself, so
        // what remains was inherited.
        if (fd > 2 && fd != listFd && fd != reportFd) std::fprintf(report, "fd:%d\n", fd);
      }
      closedir(fds);
    }
    for (int fd = 1; fd <= 2; ++fd) {
      // readlink adds no terminator; the zeroed buffer and the byte held back supply it.
      char target[PATH_MAX] = {};
      std::string link = "/proc/self/fd/" + std::to_string(fd);
      if (readlink(link.c_str(), target, sizeof target - 1) > 0) std::fprintf(report, "out%d:%s\n", fd, target);
    }
    sigset_t blocked;
    // With a null set the mask is only read, not changed.
    sigprocmask(SIG_BLOCK, nullptr, &blocked);
    for (int sig = 1; sig < NSIG; ++sig) {
      if (sigismember(&blocked, sig) == 1) std::fprintf(report, "blocked:%d\n", sig);
      struct sigaction action {};
      if (sigaction(sig, nullptr, &action) == 0 && action.sa_handler == SIG_IGN)
        std::fprintf(report, "ignored:%d\n", sig);
    }
    std::fprintf(report, "sid:%d\n", static_cast<int>(getsid(0)));
    std::fclose(report);
  }

  if (const char* sig = std::getenv("PROBE_SIGNAL")) {
    int number = std::atoi(sig);
    // An ignored signal stays ignored across exec, and raise would then do nothing.
    signal(number, SIG_DFL);
    raise(number);
  }
  const char* code = std::getenv("PROBE_EXIT");
  return code ? std::atoi(code) : 0;
}
