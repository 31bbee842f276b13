// SPDX-License-Identifier: GPL-3.0-or-later
// A path given from outside: on the command line, and handed by a second
// start to the launcher already running for the same support folder. The
// launchers are the real program, started as real processes.
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/inotify.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <QCoreApplication>

#include "reliability/helper_process.h"
#include "shell/raw_socket.h"
#include "shell/second_start.h"
#include "shell/single_instance.h"
#include "support/files.h"
#include "support/folder_watch.h"
#include "support/temp_folder.h"

namespace verrowin {
namespace {

namespace fs = std::filesystem;
using testing::HelperProcess;
using testing::RawConnection;
using testing::RawListener;

TEST_F(SecondStart, HandsItsPathToTheRunningLauncherAndQuits) {
  auto running = startListening(first);
  auto second = start({disc.string()});
  const HelperProcess::Ending ending = second->wait();
  EXPECT_FALSE(ending.bySignal);
  EXPECT_EQ(ending.code, 0);
  // The running launcher took the disc in before it answered.
  EXPECT_NE(testing::readFile(first / "verrowin.ini").find("cd=" + disc.string() + "\n"), std::string::npos);

  // Without a path, a second start only brings the first forward.
  EXPECT_EQ(start()->wait().code, 0);
}

TEST_F(SecondStart, TakesOverTheSocketOfALauncherThatDied) {
  const fs::path socket = *SingleInstance::socketPath(first);
  const int stale = ::socket(AF_UNIX, SOCK_STREAM, 0);
  const sockaddr_un address = testing::socketAddress(socket);
  ASSERT_EQ(bind(stale, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
  close(stale);  // bound, never listened: nobody answers there

  auto running = startListening(first, true);
  EXPECT_EQ(start({disc.string()})->wait().code, 0);
  EXPECT_NE(testing::readFile(first / "verrowin.ini").find("cd=" + disc.string()), std::string::npos);
}

TEST_F(SecondStart, LaunchersForTwoSupportFoldersStayApart) {
  const fs::path other = folder / "other support";
  EXPECT_NE(socketName(first), socketName(other));
  auto running = startListening(first);
  auto beside = startListening(other);  // listening itself, so it did not hand off
  useSupport(other);
  EXPECT_EQ(start({disc.string()})->wait().code, 0);
  EXPECT_NE(testing::readFile(other / "verrowin.ini").find("cd=" + disc.string()), std::string::npos);
  EXPECT_FALSE(fs::exists(first / "verrowin.ini"));
}

TEST_F(SecondStart, ASnapshotStaysOutOfIt) {
  auto running = startListening(first);
  const fs::path picture = folder / "window.png";
  EXPECT_EQ(start({"--snapshot", picture.string()})->wait().code, 0);
  EXPECT_TRUE(fs::exists(picture)) << "it ran beside the running launcher";
  // And the running launcher still answers.
  EXPECT_EQ(start({disc.string()})->wait().code, 0);
}

// The launcher reads its clients as their bytes come and never waits for
// one, so no client keeps it from serving the next.
TEST_F(SecondStart, AClientThatMisbehavesKeepsNoneWaiting) {
  const fs::path otherDisc = folder / "Other Disc";
  testing::writeFile(otherDisc / "TOLVANE.EXE", "MZ");
  const std::string request = requestLine(otherDisc);
  struct Row {
    const char* name;
    std::string sent;
    bool leaves;   // closes its end once it has sent
    bool dropped;  // the launcher closes the connection without an answer
    bool takenIn;  // the launcher takes in the request, and answers a client already gone
  };
  const Row rows[] = {
      {"connects and never writes", "", false, false, false},
      {"writes part of a line and waits", request.substr(0, 12), false, false, false},
      {"leaves halfway through a line", request.substr(0, 12), true, false, false},
      {"sends more than a request may hold", std::string(64 * 1024, 'x'), false, true, false},
      {"leaves before it is answered", request, true, false, true},
  };
  auto running = startListening(first);
  const fs::path socket = *SingleInstance::socketPath(first);
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EntryWatch settings(first);
    // Stopped, the launcher finds all the client did at once when it goes on.
    running->signal(SIGSTOP);
    RawConnection client(socket);
    client.send(row.sent);
    if (row.leaves) client.leave();
    running->signal(SIGCONT);
    if (row.dropped) {
      EXPECT_EQ(client.receivedUntilClosed(), "");
    }
    if (row.takenIn) {
      EXPECT_TRUE(settings.waitFor("verrowin.ini", true));
    }

    RawConnection next(socket);
    next.send(requestLine(disc));
    EXPECT_EQ(next.receivedLine(), "ok\n");
  }
}

ino_t inodeOf(const fs::path& path) {
  struct stat info {};
  return ::lstat(path.c_str(), &info) == 0 ? info.st_ino : 0;
}

// Something else listens on the socket and takes the request, at the
// latest after ten seconds, without the "ok" of a launcher: the start runs
// by itself, and leaves that socket alone.
TEST_F(SecondStart, RunsBesideAListenerThatDoesNotAnswer) {
  struct Row {
    const char* name;
    std::string answer;
    bool closes;
  };
  const Row rows[] = {
      {"closes without answering", "", true},
      {"answers something else", "busy\n", false},
      {"never answers", "", false},
  };
  const fs::path socket = *SingleInstance::socketPath(first);
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    fs::remove_all(first);
    fs::create_directories(first);
    RawListener listener(socket);
    const ino_t listening = inodeOf(socket);
    EntryWatch settings(first);
    auto launcher = start({disc.string()});
    RawConnection request(listener.accept());
    EXPECT_NE(request.receivedLine().find(R"("path":")" + disc.string() + '"'), std::string::npos);
    request.send(row.answer);
    if (row.closes) request.leave();
    EXPECT_TRUE(settings.waitFor("verrowin.ini", true)) << "it did not run";
    EXPECT_NE(testing::readFile(first / "verrowin.ini").find("cd=" + disc.string()), std::string::npos);
    EXPECT_EQ(inodeOf(socket), listening) << "it took the socket away";
  }
}

// A socket's path holds at most 107 bytes.
TEST_F(SecondStart, RunsAloneWhereNoSocketFits) {
  const fs::path deep = folder / std::string(120, 'r');
  fs::create_directories(deep);
  fs::permissions(deep, fs::perms::owner_all);
  setenv("XDG_RUNTIME_DIR", deep.c_str(), 1);
  fs::create_directories(first);
  EntryWatch settings(first);
  auto running = start({disc.string()});
  EXPECT_TRUE(settings.waitFor("verrowin.ini", true)) << "it did not run";
}

}  // namespace
}  // namespace verrowin
