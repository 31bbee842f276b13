// SPDX-License-Identifier: GPL-3.0-or-later
// CPU time (user and system, children included) and peak memory of the
// launcher's start in snapshot mode, against a bare Qt window that does the
// same. The limits hold against a bare window of the launcher's size, so
// that the window's pixels count on both sides as font set-up does; the
// ratios against a bare window of one line are printed beside them. Prints
// the medians of several rounds and exits non-zero when a limit is passed.
#include <fcntl.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

constexpr int rounds = 7;

struct Usage {
  double cpuSeconds = 0;
  double peakMegabytes = 0;
};

void write(const fs::path& path, const std::string& bytes) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << bytes;
}

// A support folder as a player's looks: a disc, an engine that answers
// the check at once, and some saves (or none: showing them costs the
// locale's date patterns).
void prepareSupport(const fs::path& scratch, bool withSaves) {
  const fs::path disc = scratch / "Disc";
  write(disc / "TOLVANE.EXE", "MZ");
  const fs::path support = scratch / (withSaves ? "support-with-saves" : "support");
  write(support / "verrowin.ini", "cd=" + disc.string() + "\nskip_intro=1\n");
  for (int slot : {0, 3, 7}) {
    if (!withSaves) break;
    std::string header(242, '\0');
    header.replace(0, 5, "Wren" + std::to_string(slot));
    write(support / "QUARMBLE" / "TOLVANE" / (std::to_string(slot) + ".sav"), header);
  }
  const fs::path engine = scratch / "verrowin";
  write(engine, "#!/bin/sh\nexit 0\n");
  fs::permissions(engine, fs::perms::owner_all);
  setenv("VERROWIN_SAVE_DIR", support.c_str(), 1);
  setenv("VERROWIN_ENGINE", engine.c_str(), 1);
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
}

struct Run {
  Usage usage;
  int pictureWidth = 0;
  int pictureHeight = 0;
};

// A PNG picture's width and height, from its header.
std::pair<int, int> pngSize(const fs::path& picture) {
  std::ifstream in(picture, std::ios::binary);
  unsigned char header[24] = {};
  in.read(reinterpret_cast<char*>(header), sizeof header);
  auto at = [&](int offset) {
    return header[offset] << 24 | header[offset + 1] << 16 | header[offset + 2] << 8 | header[offset + 3];
  };
  return {at(16), at(20)};
}

Run measure(const std::string& program, const fs::path& picture, std::vector<std::string> extra = {}) {
  std::vector<std::string> arguments = {program, "--snapshot", picture.string()};
  arguments.insert(arguments.end(), extra.begin(), extra.end());
  std::vector<char*> argv;
  argv.reserve(arguments.size() + 1);
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);
  // Qt's warnings about the platform would fill the figures' lines.
  posix_spawn_file_actions_t quiet;
  posix_spawn_file_actions_init(&quiet);
  posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = -1;
  const int started = posix_spawn(&pid, program.c_str(), &quiet, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&quiet);
  if (started != 0) {
    std::fprintf(stderr, "cannot start %s\n", program.c_str());
    std::exit(1);
  }
  int status = 0;
  rusage usage{};
  // wait4 reports the child together with the children it waited for.
  wait4(pid, &status, 0, &usage);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || !fs::exists(picture)) {
    std::fprintf(stderr, "%s did not write its snapshot\n", program.c_str());
    std::exit(1);
  }
  const auto [width, height] = pngSize(picture);
  fs::remove(picture);
  auto seconds = [](timeval time) { return static_cast<double>(time.tv_sec) + time.tv_usec / 1e6; };
  return {
      {seconds(usage.ru_utime) + seconds(usage.ru_stime), static_cast<double>(usage.ru_maxrss) / 1024}, width, height};
}

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

struct Figures {
  std::vector<double> cpu, memory;

  void add(Usage usage) {
    cpu.push_back(usage.cpuSeconds);
    memory.push_back(usage.peakMegabytes);
  }
};

std::vector<double> ratios(const std::vector<double>& launcher, const std::vector<double>& bare) {
  std::vector<double> out;
  for (std::size_t i = 0; i < launcher.size(); ++i) out.push_back(launcher[i] / bare[i]);
  return out;
}

// True when both limits hold.
bool compare(const fs::path& scratch, bool withSaves) {
  prepareSupport(scratch, withSaves);
  const fs::path picture = scratch / "snapshot.png";
  // A first start learns the window's height (and warms the caches).
  const Run first = measure(VERROWIN_LAUNCHER, picture);
  const std::string height = std::to_string(first.pictureHeight);
  Figures launcher, sameSize, oneLine;
  for (int round = 0; round < rounds; ++round) {
    launcher.add(measure(VERROWIN_LAUNCHER, picture).usage);
    sameSize.add(measure(VERROWIN_BARE_WINDOW, picture, {"--height", height}).usage);
    oneLine.add(measure(VERROWIN_BARE_WINDOW, picture).usage);
  }
  const double cpuRatio = median(ratios(launcher.cpu, sameSize.cpu));
  const double memoryRatio = median(ratios(launcher.memory, sameSize.memory));
  std::printf("%s, median of %d rounds, against a bare window of the launcher's %d x %s pixels\n",
              withSaves ? "three saved games" : "no saved games", rounds, first.pictureWidth, height.c_str());
  std::printf("  cpu time     launcher %7.1f ms   bare window %7.1f ms   ratio %.2f (limit 1.50) %s\n",
              median(launcher.cpu) * 1000, median(sameSize.cpu) * 1000, cpuRatio, cpuRatio <= 1.5 ? "ok" : "OVER");
  std::printf("  peak memory  launcher %7.1f MB   bare window %7.1f MB   ratio %.2f (limit 1.25) %s\n",
              median(launcher.memory), median(sameSize.memory), memoryRatio, memoryRatio <= 1.25 ? "ok" : "OVER");
  std::printf("  against a bare window of one line (%.1f ms, %.1f MB): cpu %.2f, memory %.2f\n",
              median(oneLine.cpu) * 1000, median(oneLine.memory), median(ratios(launcher.cpu, oneLine.cpu)),
              median(ratios(launcher.memory, oneLine.memory)));
  return cpuRatio <= 1.5 && memoryRatio <= 1.25;
}

}  // namespace

int main() {
  char pattern[] = "/tmp/verrowin-bench-XXXXXX";
  const fs::path scratch = mkdtemp(pattern);
  std::printf("start in snapshot mode, against a bare window\n");
  const bool withoutSaves = compare(scratch, false);
  const bool withSaves = compare(scratch, true);
  fs::remove_all(scratch);
  return withoutSaves && withSaves ? 0 : 1;
}
