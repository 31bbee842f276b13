// CPU time (user and system, children included) and peak memory of the
// launcher's start in snapshot mode, against a bare Qt window that does the
// same. Prints the medians of several rounds and their ratios.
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

Usage measure(const std::string& program, const fs::path& picture) {
  std::vector<std::string> arguments = {program, "--snapshot", picture.string()};
  std::vector<char*> argv;
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);
  pid_t pid = -1;
  if (posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ) != 0) {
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
  fs::remove(picture);
  auto seconds = [](const timeval& time) { return static_cast<double>(time.tv_sec) + time.tv_usec / 1e6; };
  return {seconds(usage.ru_utime) + seconds(usage.ru_stime), static_cast<double>(usage.ru_maxrss) / 1024};
}

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

void compare(const fs::path& scratch, bool withSaves) {
  prepareSupport(scratch, withSaves);
  const fs::path picture = scratch / "snapshot.png";
  std::vector<double> launcherCpu, bareCpu, launcherMemory, bareMemory, cpuRatios, memoryRatios;
  for (int round = 0; round < rounds; ++round) {
    const Usage launcher = measure(VERROWIN_LAUNCHER, picture);
    const Usage bare = measure(VERROWIN_BARE_WINDOW, picture);
    launcherCpu.push_back(launcher.cpuSeconds);
    bareCpu.push_back(bare.cpuSeconds);
    launcherMemory.push_back(launcher.peakMegabytes);
    bareMemory.push_back(bare.peakMegabytes);
    cpuRatios.push_back(launcher.cpuSeconds / bare.cpuSeconds);
    memoryRatios.push_back(launcher.peakMegabytes / bare.peakMegabytes);
  }
  const double cpuRatio = median(cpuRatios);
  const double memoryRatio = median(memoryRatios);
  std::printf("%s, median of %d rounds\n", withSaves ? "three saved games" : "no saved games", rounds);
  std::printf("  cpu time     launcher %7.1f ms   bare window %7.1f ms   ratio %.2f (limit 1.50) %s\n",
              median(launcherCpu) * 1000, median(bareCpu) * 1000, cpuRatio, cpuRatio <= 1.5 ? "ok" : "OVER");
  std::printf("  peak memory  launcher %7.1f MB   bare window %7.1f MB   ratio %.2f (limit 1.25) %s\n",
              median(launcherMemory), median(bareMemory), memoryRatio, memoryRatio <= 1.25 ? "ok" : "OVER");
}

}  // namespace

int main() {
  char pattern[] = "/tmp/verrowin-bench-XXXXXX";
  const fs::path scratch = mkdtemp(pattern);
  std::printf("start in snapshot mode, against a bare window\n");
  compare(scratch, false);
  compare(scratch, true);
  fs::remove_all(scratch);
  return 0;
}
