// SPDX-License-Identifier: GPL-3.0-or-later
// Reads the shared settings file the way the engine does, whole, over and
// over, while launchers rewrite it; started by the reliability tests.
//
//   settings_reader FILE PREFIX
//
// A whole file is the bytes of the file PREFIX (the engine's own lines)
// followed by the launcher's ten keys, once each, in their fixed order, each
// line ended by a line feed. Anything else is a torn file, and so is a
// moment without the file. Writes "ready" once it reads; on SIGUSR1 writes
// "reads N torn M" and exits, 0 when no file was torn.
#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <csignal>
#include <cstdio>
#include <string>
#include <string_view>

namespace {

volatile std::sig_atomic_t stopRequested = 0;

constexpr std::array<std::string_view, 10> keys = {"cd",      "skip_intro", "fullscreen", "remember_name", "smooth",
                                                   "upscale", "gamepad",    "pointer",    "scale",         "bars"};

bool readWhole(const char* path, std::string& bytes) {
  bytes.clear();
  int fd = ::open(path, O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  char buffer[65536];
  ssize_t got;
  while ((got = ::read(fd, buffer, sizeof buffer)) > 0) bytes.append(buffer, static_cast<std::size_t>(got));
  ::close(fd);
  return got == 0;
}

bool isWhole(std::string_view bytes, std::string_view prefix) {
  if (!bytes.starts_with(prefix)) return false;
  bytes.remove_prefix(prefix.size());
  for (std::string_view key : keys) {
    std::size_t end = bytes.find('\n');
    if (end == std::string_view::npos) return false;
    std::string_view line = bytes.substr(0, end);
    if (!line.starts_with(key) || line.substr(key.size(), 1) != "=") return false;
    bytes.remove_prefix(end + 1);
  }
  return bytes.empty();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) return 2;
  std::string prefix;
  if (!readWhole(argv[2], prefix)) return 2;
  std::signal(SIGUSR1, [](int) { stopRequested = 1; });
  std::printf("ready\n");
  std::fflush(stdout);
  long reads = 0;
  long torn = 0;
  std::string bytes;
  while (!stopRequested) {
    bool read = readWhole(argv[1], bytes);
    ++reads;
    if (!read || !isWhole(bytes, prefix)) ++torn;
  }
  std::printf("reads %ld torn %ld\n", reads, torn);
  return torn == 0 ? 0 : 1;
}
