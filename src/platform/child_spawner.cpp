// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/child_spawner.h"

#if defined(__linux__)

#include <fcntl.h>
#include <linux/close_range.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <climits>
#include <condition_variable>
#include <csignal>
#include <mutex>
#include <system_error>
#include <thread>

namespace verrowin {
namespace {

// Where one of the child's streams comes from.
constexpr int nullDevice = -1;
constexpr int inherited = -2;

// What the child does between the vfork and the exec, worked out before:
// the child runs in our memory and may only read it.
struct Plan {
  const char* path = nullptr;
  char* const* argv = nullptr;
  char* const* envp = nullptr;
  int output = inherited;
  int errors = inherited;
  int lock = -1;
  const char* directory = nullptr;
  bool ownGroup = false;
  pid_t parent = -1;
  long openMax = 0;
  // Where the child writes its errno when it cannot exec; closed by the
  // exec itself.
  int failure = -1;
};

int streamSource(ChildStream stream) {
  switch (stream.kind) {
    case ChildStream::Kind::NullDevice:
      return nullDevice;
    case ChildStream::Kind::Descriptor:
      return stream.descriptor;
    case ChildStream::Kind::Inherit:
      return inherited;
  }
  return inherited;
}

// The child of a vfork runs in our memory on the spawning thread's
// identity: library calls there could change state of ours (a sanitizer's
// record of signal handlers), so it calls the kernel directly, and the
// sanitizers leave it alone.
#define CHILD_CODE __attribute__((no_sanitize("address", "thread", "undefined")))

// The kernel's signals and the size of its signal sets, which differ from
// the C library's.
constexpr long kernelSignals = 64;
constexpr long kernelSetBytes = kernelSignals / 8;

CHILD_CODE long kernel(long number, long a = 0, long b = 0, long c = 0, long d = 0) {
  return ::syscall(number, a, b, c, d);
}

// fd as target, without close-on-exec.
CHILD_CODE bool placeAt(int fd, int target) {
  if (fd == target) return kernel(SYS_fcntl, fd, F_SETFD, 0) == 0;
  return kernel(SYS_dup3, fd, target, 0) == target;
}

CHILD_CODE bool routeStream(int source, int target) {
  if (source == inherited) return true;
  if (source != nullDevice) return placeAt(source, target);
  long fd = kernel(SYS_openat, AT_FDCWD, reinterpret_cast<long>("/dev/null"), O_WRONLY | O_CLOEXEC);
  if (fd < 0) return false;
  bool placed = placeAt(static_cast<int>(fd), target);
  if (fd != target) kernel(SYS_close, fd);
  return placed;
}

[[noreturn]] CHILD_CODE void fail(const Plan& plan) {
  const int error = errno != 0 ? errno : EINVAL;
  kernel(SYS_write, plan.failure, reinterpret_cast<long>(&error), sizeof error);
  kernel(SYS_exit, 127);
  __builtin_unreachable();
}

// Everything above our three streams (and the lock) goes at the exec; the
// failure pipe stays until then.
CHILD_CODE void closeTheRestAtExec(const Plan& plan, long first) {
  if (kernel(SYS_close_range, first, UINT_MAX, CLOSE_RANGE_CLOEXEC) == 0) return;
  for (long fd = first; fd < plan.openMax; ++fd)
    if (fd != plan.failure) kernel(SYS_close, fd);
}

[[noreturn]] CHILD_CODE void startChild(const Plan& plan) {
  // Every handler of ours goes before any signal is let in: it would run
  // in our memory. The kernel's own structure, all zero, is SIG_DFL.
  for (long number = 1; number <= kernelSignals; ++number) {
    std::array<unsigned long, 4> byDefault{};
    kernel(SYS_rt_sigaction, number, reinterpret_cast<long>(byDefault.data()), 0, kernelSetBytes);
  }
  kernel(SYS_prctl, PR_SET_PDEATHSIG, SIGTERM);
  // We may have ended before the line above: the death signal then never
  // comes, and the child has been handed to another parent.
  if (kernel(SYS_getppid) != plan.parent) kernel(SYS_exit, 127);
  if (plan.ownGroup && kernel(SYS_setpgid, 0, 0) != 0) fail(plan);
  if (!routeStream(plan.output, STDOUT_FILENO) || !routeStream(plan.errors, STDERR_FILENO)) fail(plan);
  long firstClosed = STDERR_FILENO + 1;
  if (plan.lock >= 0) {
    if (!placeAt(plan.lock, static_cast<int>(firstClosed))) fail(plan);
    ++firstClosed;
  }
  closeTheRestAtExec(plan, firstClosed);
  if (plan.directory && kernel(SYS_chdir, reinterpret_cast<long>(plan.directory)) != 0) fail(plan);
  std::array<unsigned char, kernelSetBytes> none{};
  kernel(SYS_rt_sigprocmask, SIG_SETMASK, reinterpret_cast<long>(none.data()), 0, kernelSetBytes);
  kernel(SYS_execve, reinterpret_cast<long>(plan.path), reinterpret_cast<long>(plan.argv),
         reinterpret_cast<long>(plan.envp));
  fail(plan);
}

// As posix_spawn does: this thread pauses until the child has run execve
// or ended. posix_spawn itself has no way to set the death signal.
pid_t vforkChild(const Plan& plan) {
  const pid_t child = ::vfork();  // NOLINT(clang-analyzer-security.insecureAPI.vfork)
  // It calls the kernel alone, then execve or exit.
  if (child == 0) startChild(plan);  // NOLINT(clang-analyzer-unix.Vfork)
  return child;
}

// The death signal follows the thread that started the child, not the
// process: a child of a background thread would get it when that thread
// ends. So one thread, started at first use and never ended, starts them
// all. It blocks every signal, and its children start with them blocked.
class Spawner {
 public:
  static Spawner& instance() {
    // Never destroyed: the thread runs until the process ends.
    static Spawner* spawner = new Spawner;
    return *spawner;
  }

  Spawned spawn(Plan& plan) {
    std::lock_guard oneAtATime(m_caller);
    std::unique_lock lock(m_mutex);
    if (std::error_code error = startThread()) return {-1, error};
    m_plan = &plan;
    m_changed.notify_all();
    m_changed.wait(lock, [this] { return m_plan == nullptr; });
    return m_result;
  }

 private:
  Spawner() = default;

  std::error_code startThread() {
    if (m_running) return {};
    sigset_t all;
    sigset_t previous;
    sigfillset(&all);
    pthread_sigmask(SIG_SETMASK, &all, &previous);
    std::error_code error;
    try {
      std::thread([this] { run(); }).detach();
      m_running = true;
    } catch (const std::system_error& failure) {
      error = failure.code();
    }
    pthread_sigmask(SIG_SETMASK, &previous, nullptr);
    return error;
  }

  void run() {
    std::unique_lock lock(m_mutex);
    for (;;) {
      m_changed.wait(lock, [this] { return m_plan != nullptr; });
      m_result = spawnFrom(*m_plan);
      m_plan = nullptr;
      m_changed.notify_all();
    }
  }

  static Spawned spawnFrom(Plan& plan) {
    plan.parent = ::getpid();
    int failure[2];
    if (::pipe2(failure, O_CLOEXEC) != 0) return {-1, {errno, std::generic_category()}};
    // Above the descriptors the child sets up, which would replace it.
    if (failure[1] <= STDERR_FILENO + 1) {
      const int moved = ::fcntl(failure[1], F_DUPFD_CLOEXEC, STDERR_FILENO + 2);
      ::close(failure[1]);
      failure[1] = moved;
    }
    if (failure[1] < 0) {
      const int error = errno;
      ::close(failure[0]);
      return {-1, {error, std::generic_category()}};
    }
    plan.failure = failure[1];
    const pid_t child = vforkChild(plan);
    const int forkError = errno;
    ::close(failure[1]);
    int error = 0;
    ssize_t got = 0;
    while ((got = ::read(failure[0], &error, sizeof error)) < 0 && errno == EINTR) {
    }
    ::close(failure[0]);
    if (child < 0) return {-1, {forkError, std::generic_category()}};
    if (got != sizeof error) return {child, {}};
    while (::waitpid(child, nullptr, 0) < 0 && errno == EINTR) {
    }
    return {-1, {error, std::generic_category()}};
  }

  std::mutex m_caller;
  std::mutex m_mutex;
  std::condition_variable m_changed;
  bool m_running = false;
  Plan* m_plan = nullptr;
  Spawned m_result;
};

}  // namespace

Spawned spawnEndingWithUs(const ChildSpec& command, char* const* argv, char* const* envp) {
  Plan plan;
  plan.path = command.executable.c_str();
  plan.argv = argv;
  plan.envp = envp;
  plan.output = streamSource(command.standardOutput);
  plan.errors = streamSource(command.standardError);
  plan.lock = command.lock;
  plan.directory = command.workingDirectory ? command.workingDirectory->c_str() : nullptr;
  plan.ownGroup = command.ownProcessGroup;
  plan.openMax = ::sysconf(_SC_OPEN_MAX);
  return Spawner::instance().spawn(plan);
}

}  // namespace verrowin

#endif
