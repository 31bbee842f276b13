// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/game_output.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>

#include "platform/child_process.h"

namespace verrowin {
namespace {

using Clock = std::chrono::steady_clock;

struct Pipe {
  int read = -1;
  int write = -1;
};

// Close-on-exec keeps these ends out of unrelated children. A stray copy of a write end would hold
// back the end of file its reader waits for.
std::optional<Pipe> makePipe() {
  int ends[2];
  if (::pipe2(ends, O_CLOEXEC) != 0) return std::nullopt;
  return Pipe{ends[0], ends[1]};
}

void closeAll(std::initializer_list<int> descriptors) {
  for (int fd : descriptors)
    if (fd >= 0) ::close(fd);
}

}  // namespace

GameOutput::GameOutput(const std::filesystem::path& log, const std::optional<std::filesystem::path>& pump) {
  // Without a pump path, or when startPump() fails, m_file is set and descriptor() returns it
  // instead of the pipe.
  if (!pump || !startPump(log, *pump)) m_file.emplace(log);
}

GameOutput::~GameOutput() { closeAll({m_gameEnd, m_written}); }

bool GameOutput::startPump(const std::filesystem::path& log, const std::filesystem::path& pump) {
  std::optional<Pipe> output = makePipe();
  if (!output) return false;
  std::optional<Pipe> written = makePipe();
  if (!written) {
    closeAll({output->read, output->write});
    return false;
  }
  ChildSpec command;
  command.executable = pump;
  command.arguments = {"--log-pump", log.string()};
  command.standardInput = ChildStream::into(output->read);
  command.standardOutput = ChildStream::into(written->write);
  command.standardError = ChildStream::nullDevice();
  // The launcher's end, whether it quits or is hung up on, is not the
  // pump's: the game goes on writing.
  command.ownSession = true;
  const Spawned spawned = spawnChild(command);
  // The pump has its own copies by now. If ours of written->write stayed open, waitUntilWritten()
  // would never see the pipe end and would run to its limit.
  closeAll({output->read, written->write});
  if (spawned.error) {
    closeAll({output->write, written->read});
    return false;
  }
  // Set only on success, so a failed start leaves both descriptors at -1 and m_pump empty.
  m_pump = spawned.pid;
  m_gameEnd = output->write;
  m_written = written->read;
  return true;
}

int GameOutput::descriptor() const { return m_file ? m_file->descriptor() : m_gameEnd; }

void GameOutput::gameStarted() {
  m_file.reset();
  closeAll({m_gameEnd});
  // Keeps the destructor from closing this number again, when it may belong to another file. From
  // here descriptor() returns -1.
  m_gameEnd = -1;
}

void GameOutput::waitUntilWritten(std::chrono::milliseconds limit) const {
  if (m_written < 0) return;
  const Clock::time_point deadline = Clock::now() + limit;
  char ignored = 0;
  for (;;) {
    // Rounded up, so that 0.4 ms left polls for 1 ms rather than counting as expired.
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
    if (left.count() <= 0) return;
    pollfd watched{m_written, POLLIN, 0};
    const int ready = ::poll(&watched, 1, static_cast<int>(left.count()));
    if (ready == 0 || (ready < 0 && errno != EINTR)) return;
    if (ready < 0) continue;
    // The pump writes nothing there: the only news is its end.
    const ssize_t got = ::read(m_written, &ignored, 1);
    // Zero is end of file: the last write end has closed. An interrupted read goes round again
    // with the time that remains.
    if (got == 0 || (got < 0 && errno != EINTR && errno != EAGAIN)) return;
  }
}

}  // namespace verrowin
