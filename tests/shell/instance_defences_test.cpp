// SPDX-License-Identifier: GPL-3.0-or-later
// The single instance among hostile neighbours: a runtime folder others
// may write to, another user's listener or client on the socket, a start
// lock held for ever, and a flood of idle connections. The tests with
// other users run as root: they fork children that take two unused uids
// with setresuid(), creating no accounts.
#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <pwd.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <cstring>

#include "shell/raw_socket.h"
#include "shell/second_start.h"
#include "ui/widgets/path_text.h"

namespace verrowin {
namespace {

using testing::RawConnection;

// A uid and gid that no account or group has, from `from` on.
uid_t unusedId(uid_t from) {
  for (uid_t id = from;; ++id)
    if (::getpwuid(id) == nullptr && ::getgrgid(id) == nullptr) return id;
}

// Turns the forked child into the user `id` for good.
void become(uid_t id) {
  if (::setgroups(0, nullptr) != 0 || ::setresgid(id, id, id) != 0 || ::setresuid(id, id, id) != 0) ::_exit(126);
}

// A launcher run as another user.
class LauncherAs {
 public:
  LauncherAs(uid_t user, const std::vector<std::string>& arguments) : m_pid(::fork()) {
    if (m_pid != 0) return;
    become(user);
    std::vector<char*> argv{const_cast<char*>(VERROWIN_LAUNCHER)};
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    ::execv(VERROWIN_LAUNCHER, argv.data());
    ::_exit(127);
  }
  ~LauncherAs() {
    if (m_pid <= 0) return;
    ::kill(m_pid, SIGKILL);
    wait();
  }
  LauncherAs(const LauncherAs&) = delete;
  LauncherAs& operator=(const LauncherAs&) = delete;

  // Its exit status, once it has ended.
  int wait() {
    int status = 0;
    while (::waitpid(m_pid, &status, 0) < 0 && errno == EINTR) {
    }
    m_pid = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

 private:
  pid_t m_pid;
};

// Another user listening at the socket's path: bound there as root, then
// listening as that user, which is what the kernel notes for its peers.
// It takes one connection and tells what came on it until it closed.
class ForeignListener {
 public:
  ForeignListener(const fs::path& socket, uid_t user) {
    int report[2];
    EXPECT_EQ(::pipe(report), 0);
    m_pid = ::fork();
    if (m_pid == 0) {
      ::close(report[0]);
      serve(socket, user, report[1]);
    }
    ::close(report[1]);
    m_report = report[0];
    char ready = 0;
    EXPECT_EQ(::read(m_report, &ready, 1), 1) << "it never listened";
  }
  ~ForeignListener() {
    ::close(m_report);
    ::kill(m_pid, SIGKILL);
    ::waitpid(m_pid, nullptr, 0);
  }
  ForeignListener(const ForeignListener&) = delete;
  ForeignListener& operator=(const ForeignListener&) = delete;

  // What the one connection sent, once it has closed.
  std::string received() const {
    std::string bytes;
    char buffer[4096];
    for (ssize_t got; (got = ::read(m_report, buffer, sizeof buffer)) > 0;) bytes.append(buffer, got);
    return bytes;
  }

 private:
  [[noreturn]] static void serve(const fs::path& socket, uid_t user, int report) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    const sockaddr_un address = testing::socketAddress(socket);
    // Open to all, as a stranger would make it to catch a launcher.
    if (::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
        ::chmod(socket.c_str(), 0777) != 0)
      ::_exit(1);
    become(user);
    if (::listen(fd, 4) != 0 || ::write(report, "r", 1) != 1) ::_exit(1);
    pollfd waiting{fd, POLLIN, 0};
    if (::poll(&waiting, 1, 60000) <= 0) ::_exit(1);
    const int client = ::accept(fd, nullptr, nullptr);
    char buffer[4096];
    pollfd ready{client, POLLIN, 0};
    while (::poll(&ready, 1, 60000) > 0) {
      const ssize_t got = ::read(client, buffer, sizeof buffer);
      if (got <= 0 || ::write(report, buffer, static_cast<std::size_t>(got)) != got) break;
    }
    ::_exit(0);
  }

  pid_t m_pid = -1;
  int m_report = -1;
};

// The process listening at the socket, as the kernel tells its peers.
pid_t listenerOf(const fs::path& socket) {
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  const sockaddr_un address = testing::socketAddress(socket);
  ucred peer{};
  socklen_t size = sizeof peer;
  if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
      ::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &size) != 0)
    peer.pid = -1;
  ::close(fd);
  return peer.pid;
}

std::size_t openDescriptors(pid_t pid) {
  const fs::path folder = "/proc/" + std::to_string(pid) + "/fd";
  return static_cast<std::size_t>(std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
}

TEST(RuntimeFolder, IsUsedOnlyWhenTheUsersOwnAndClosedToOthers) {
  testing::TempFolder folder;
  setenv("TMPDIR", (folder / "tmp").c_str(), 1);
  fs::create_directories(folder / "tmp");
  const fs::path fallback = toPath(QDir::tempPath()) / ("verrowin-launcher-" + std::to_string(::getuid()));
  const fs::path runtime = folder / "runtime";
  struct Row {
    const char* name;
    const char* runtime;  // XDG_RUNTIME_DIR, or null for unset
    fs::perms mode;
    bool strangers;                  // owned by another user
    const char* sandbox;             // FLATPAK_ID, or null outside a sandbox
    std::optional<fs::path> folder;  // where the socket goes; none for the fallback
  };
  const Row rows[] = {
      {"the user's own", runtime.c_str(), fs::perms::owner_all, false, nullptr, runtime},
      {"open to all", runtime.c_str(), fs::perms::all, false, nullptr, std::nullopt},
      {"open to the group", runtime.c_str(), fs::perms::owner_all | fs::perms::group_all, false, nullptr, std::nullopt},
      {"another user's", runtime.c_str(), fs::perms::owner_all, true, nullptr, std::nullopt},
      {"relative", "runtime", fs::perms::owner_all, false, nullptr, std::nullopt},
      {"unset", nullptr, fs::perms::owner_all, false, nullptr, std::nullopt},
      {"in a sandbox", runtime.c_str(), fs::perms::owner_all, false, "org.example.Game",
       runtime / "app" / "org.example.Game"},
      {"in a sandbox, open to all", runtime.c_str(), fs::perms::all, false, "org.example.Game", std::nullopt},
      {"a sandbox's id that is a path", runtime.c_str(), fs::perms::owner_all, false, "../x", runtime},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    if (row.strangers && ::geteuid() != 0) {
      std::cout << "skipped \"" << row.name << "\": only root can give a folder to another user\n";
      continue;
    }
    testing::removeTree(runtime);
    fs::create_directories(runtime);
    fs::permissions(runtime, row.mode);
    if (row.strangers) {
      ASSERT_EQ(::chown(runtime.c_str(), unusedId(61000), 0), 0);
    }
    if (row.runtime)
      setenv("XDG_RUNTIME_DIR", row.runtime, 1);
    else
      unsetenv("XDG_RUNTIME_DIR");
    if (row.sandbox)
      setenv("FLATPAK_ID", row.sandbox, 1);
    else
      unsetenv("FLATPAK_ID");
    const std::optional<fs::path> socket = SingleInstance::socketPath(folder / "support");
    ASSERT_TRUE(socket);
    EXPECT_EQ(socket->parent_path(), row.folder.value_or(fallback));
  }
  unsetenv("FLATPAK_ID");
  unsetenv("TMPDIR");
}

// Another user, the same start: run with the runtime folder and the
// support folder of that user.
class OtherUsers : public SecondStart {
 protected:
  void SetUp() override {
    if (::geteuid() != 0) GTEST_SKIP() << "only root can run processes as two other users";
    SecondStart::SetUp();
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder.path()))
      ASSERT_EQ(::lchown(entry.path().c_str(), user, user), 0);
    ASSERT_EQ(::chown(folder.path().c_str(), user, user), 0);
    socket = runtime / SingleInstance::socketPath(first)->filename();
  }

  uid_t user = unusedId(61000);
  uid_t stranger = unusedId(user + 1);
  fs::path socket;
};

TEST_F(OtherUsers, AStrangersListenerIsSentNothingAndTheStartRuns) {
  ForeignListener listener(socket, stranger);
  struct stat listening {};
  ASSERT_EQ(::lstat(socket.c_str(), &listening), 0);
  fs::create_directories(first);
  ASSERT_EQ(::chown(first.c_str(), user, user), 0);
  EntryWatch settings(first);
  LauncherAs launcher(user, {disc.string()});
  EXPECT_EQ(listener.received(), "") << "the stranger got the launcher's request";
  EXPECT_TRUE(settings.waitFor("verrowin.ini", true)) << "it did not run";
  struct stat now {};
  ASSERT_EQ(::lstat(socket.c_str(), &now), 0);
  EXPECT_EQ(now.st_ino, listening.st_ino) << "it took the socket away";
}

TEST_F(OtherUsers, AStrangersRequestIsNotServed) {
  EntryWatch listening(runtime);
  LauncherAs running(user, {});
  ASSERT_TRUE(listening.waitFor(socket.filename(), false)) << "never made its socket";
  // Listening once a start hands off to it: the start lock keeps a start
  // from coming between the socket's making and its listening.
  EXPECT_EQ(LauncherAs(user, {}).wait(), 0);
  const fs::path otherDisc = folder / "Other Disc";
  testing::writeFile(otherDisc / "TOLVANE.EXE", "MZ");
  // The test runs as root: a user other than the launcher's.
  RawConnection stranger(socket);
  stranger.send(requestLine(otherDisc));
  EXPECT_EQ(stranger.receivedUntilClosed(), "");

  LauncherAs second(user, {disc.string()});
  EXPECT_EQ(second.wait(), 0);
  const std::string settings = testing::readFile(first / "verrowin.ini");
  EXPECT_NE(settings.find("cd=" + disc.string() + "\n"), std::string::npos);
  EXPECT_EQ(settings.find(otherDisc.string()), std::string::npos);
}

// The start lock held by a stuck process is waited for a while only; the
// start then runs by itself, without listening.
TEST_F(SecondStart, RunsWhenTheStartLockIsHeldForEver) {
  const fs::path socket = *SingleInstance::socketPath(first);
  const int lock = ::open((socket.string() + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  ASSERT_EQ(::flock(lock, LOCK_EX), 0);
  fs::create_directories(first);
  EntryWatch settings(first);
  auto launcher = start({disc.string()});
  EXPECT_TRUE(settings.waitFor("verrowin.ini", true)) << "it did not run";
  EXPECT_FALSE(fs::exists(socket)) << "it listened without the lock";
  ::close(lock);
}

// Idle connections past the launcher's descriptors: it keeps a few,
// drops each that sends no line in time and waits when out of
// descriptors, so a later start is still served.
TEST_F(SecondStart, ALaterStartIsServedPastAFloodOfIdleConnections) {
  auto running = startListening(first);
  // Once it serves starts, its window made: a few descriptors left then.
  ASSERT_EQ(start()->wait().code, 0);
  const fs::path socket = *SingleInstance::socketPath(first);
  const pid_t launcher = listenerOf(socket);
  ASSERT_GT(launcher, 0);
  rlimit few{};
  ASSERT_EQ(::prlimit(launcher, RLIMIT_NOFILE, nullptr, &few), 0);
  few.rlim_cur = openDescriptors(launcher) + 5;
  ASSERT_EQ(::prlimit(launcher, RLIMIT_NOFILE, &few, nullptr), 0) << std::strerror(errno);
  std::vector<std::unique_ptr<RawConnection>> idle;
  for (int i = 0; i < 10; ++i) idle.push_back(std::make_unique<RawConnection>(socket));
  EXPECT_EQ(start({disc.string()})->wait().code, 0);
}

}  // namespace
}  // namespace verrowin
