// SPDX-License-Identifier: GPL-3.0-or-later
// Times taking a disc image in without a kit, from the call of useImage to
// the "Disc unpacked." status, against bsdtar -xf and chmod -R u+rwX run
// directly on the same image, and prints the median ratio of the two.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "files/paths.h"
#include "model/launcher_model.h"
#include "platform/child_process.h"
#include "platform/drainable_loop.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int fileCount = 300;
constexpr std::size_t fileSize = 1 << 20;
constexpr int rounds = 9;

bool run(const fs::path& tool, std::vector<std::string> arguments) {
  verrowin::ChildSpec command;
  command.executable = tool;
  command.arguments = std::move(arguments);
  command.standardOutput = verrowin::ChildStream::inherit();
  verrowin::RunResult result = verrowin::runChild(command);
  return result.started() && result.status == 0;
}

// About 300 MB in folders of thirty files, as a disc lays out its data.
void makeContent(const fs::path& folder) {
  std::mt19937_64 random(1996);
  std::vector<std::uint64_t> block(fileSize / sizeof(std::uint64_t));
  for (int index = 0; index < fileCount; ++index) {
    fs::path file = folder / ("DATA" + std::to_string(index / 30)) / ("FILE" + std::to_string(index) + ".DAT");
    fs::create_directories(file.parent_path());
    for (std::uint64_t& word : block) word = random();
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(block.data()), fileSize);
  }
  std::ofstream(folder / "TOLVANE.EXE") << "MZ";
}

double seconds(Clock::duration duration) { return std::chrono::duration<double>(duration).count(); }

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  std::size_t middle = values.size() / 2;
  return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

}  // namespace

int main() {
  std::string pattern = (fs::temp_directory_path() / "verrowin-unpack-bench-XXXXXX").string();
  if (!mkdtemp(pattern.data())) return 2;
  const fs::path root = pattern;
  // Before the first use of Paths, which fixes them for the process: a
  // support folder of our own, no kit, no engine.
  ::setenv("VERROWIN_SAVE_DIR", (root / "support").c_str(), 1);
  ::setenv("VERROWIN_KIT", "", 1);
  ::unsetenv("VERROWIN_ENGINE");
  fs::current_path(root);
  if (verrowin::Paths::kit()) {
    std::fprintf(stderr, "a kit was found at %s; this benchmark times the unpack without one\n",
                 verrowin::Paths::kit()->c_str());
    return 2;
  }

  makeContent(root / "content");
  const fs::path image = root / "game.iso";
  if (!run("/usr/bin/bsdtar", {"-cf", image.string(), "--format", "iso9660", "-C", (root / "content").string(), "."}))
    return 2;
  fs::remove_all(root / "content");
  std::printf("image: %.0f MB of %d files\n", fs::file_size(image) / 1e6, fileCount + 1);

  verrowin::DrainableLoop loop;
  verrowin::LauncherModel model(loop);
  std::optional<Clock::time_point> unpackedAt;
  model.observe([&] {
    if (!unpackedAt && model.status() == "Disc unpacked.") unpackedAt = Clock::now();
  });
  const fs::path direct = root / "direct";

  auto timeModel = [&] {
    unpackedAt.reset();
    Clock::time_point start = Clock::now();
    model.useImage(image);
    if (!loop.runUntil([&] { return unpackedAt.has_value(); })) std::exit(3);
    loop.drain();
    return seconds(*unpackedAt - start);
  };
  auto timeDirect = [&] {
    Clock::time_point start = Clock::now();
    fs::create_directories(direct);
    if (!run("/usr/bin/bsdtar", {"-xf", image.string(), "-C", direct.string()})) std::exit(3);
    run("/bin/chmod", {"-R", "u+rwX", direct.string()});
    return seconds(Clock::now() - start);
  };

  std::vector<double> modelTimes, directTimes, ratios;
  for (int round = 0; round <= rounds; ++round) {
    // Each side starts from no folder, with nothing left to write back.
    fs::remove_all(verrowin::Paths::disc());
    fs::remove_all(direct);
    ::sync();
    double modelTime = 0, directTime = 0;
    if (round % 2) {
      modelTime = timeModel();
      ::sync();
      directTime = timeDirect();
    } else {
      directTime = timeDirect();
      ::sync();
      modelTime = timeModel();
    }
    if (round == 0) continue;  // warms the caches
    modelTimes.push_back(modelTime);
    directTimes.push_back(directTime);
    ratios.push_back(modelTime / directTime);
    std::printf("round %d: useImage %.3f s, bsdtar + chmod %.3f s, ratio %.3f\n", round, modelTime, directTime,
                modelTime / directTime);
  }
  double ratio = median(ratios);
  std::printf("median: useImage %.3f s, bsdtar + chmod %.3f s\n", median(modelTimes), median(directTimes));
  std::printf("median ratio: %.3f (at most 1.10)\n", ratio);
  fs::remove_all(root);
  return ratio <= 1.10 ? 0 : 1;
}
