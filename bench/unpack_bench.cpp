// SPDX-License-Identifier: GPL-3.0-or-later
// Times taking a disc image in without a kit, from the call of useImage to
// the "Disc unpacked." status (listing, staged unpack with progress, swap),
// first into no disc folder and then over that disc, against (a) bsdtar -xf
// at its default record size and chmod -R u+rwX run directly, as a user
// would, (a') the same with the model's progress measure taken as often as
// the model takes it, and (b) cp -r of the unpacked tree, the write limit of
// this disk. Rounds interleave the four; the figures are medians. The old
// disc's removal, which the user does not wait for, is waited for between
// rounds, outside the times.
//
//   unpack_bench           a ~650 MB image of ~500 files of mixed sizes
//   unpack_bench --large   the same files, six times as large (~4 GB)
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "disc_image.h"
#include "figures.h"
#include "files/paths.h"
#include "model/launcher_model.h"
#include "platform/child_process.h"
#include "platform/process_io.h"
#include "support/drainable_loop.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int rounds = 7;  // after one that warms the caches

bool run(const fs::path& tool, std::vector<std::string> arguments, const verrowin::ChildWatch& watch = {}) {
  verrowin::ChildSpec command;
  command.executable = tool;
  command.arguments = std::move(arguments);
  command.standardOutput = verrowin::ChildStream::inherit();
  verrowin::RunResult result = verrowin::runChild(command, watch);
  return result.started() && result.status == 0;
}

// A disc's mix: a few large movie files, some mid-sized archives and many
// small ones.
void makeContent(const fs::path& folder, std::size_t scale) {
  const verrowin::bench::FileKind kinds[] = {
      {20, (16u << 20) * scale}, {80, (2u << 20) * scale}, {400, (400u << 10) * scale}};
  verrowin::bench::makeDiscContent(folder, kinds);
}

double seconds(Clock::duration duration) { return std::chrono::duration<double>(duration).count(); }

using verrowin::bench::median;

template <typename Work>
double timed(Work work) {
  Clock::time_point start = Clock::now();
  work();
  return seconds(Clock::now() - start);
}

}  // namespace

int main(int argc, char** argv) {
  const bool large = argc > 1 && std::strcmp(argv[1], "--large") == 0;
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

  makeContent(root / "content", large ? 6 : 1);
  const fs::path image = root / "game.iso";
  if (!verrowin::bench::packIso(root / "content", image)) return 2;
  fs::remove_all(root / "content");
  std::printf("image: %.0f MB of 501 files\n", static_cast<double>(fs::file_size(image)) / 1e6);

  verrowin::DrainableLoop loop;
  verrowin::LauncherModel model(loop);
  std::optional<Clock::time_point> unpackedAt;
  int progressUpdates = 0;
  model.observe([&] {
    if (model.progress().bytesDone) ++progressUpdates;
    if (!unpackedAt && model.status() == "Disc unpacked.") unpackedAt = Clock::now();
  });
  const fs::path direct = root / "direct";
  const fs::path measured = root / "measured";
  const fs::path copied = root / "copied";
  const fs::path tree = root / "tree";  // what cp copies

  auto unpackDirectly = [&](const fs::path& into, const verrowin::ChildWatch& watch) {
    fs::create_directories(into);
    if (!run("/usr/bin/bsdtar", {"-xf", image.string(), "-C", into.string()}, watch)) std::exit(3);
    run("/bin/chmod", {"-R", "u+rwX", into.string()});
  };
  auto unpackThroughTheModel = [&] {
    unpackedAt.reset();
    Clock::time_point start = Clock::now();
    model.useImage(image);
    if (!loop.runUntil([&] { return unpackedAt.has_value(); })) std::exit(3);
    const double took = seconds(*unpackedAt - start);
    // The engine's check, and the old disc's removal in the background.
    loop.drain();
    return took;
  };
  // Each side gives its times: the model's first unpack and the one over it.
  const std::vector<std::function<std::vector<double>()>> sides = {
      [&] {
        const double first = unpackThroughTheModel();
        ::sync();
        return std::vector<double>{first, unpackThroughTheModel()};
      },
      [&] { return std::vector<double>{timed([&] { unpackDirectly(direct, {}); })}; },
      [&] {
        pid_t child = -1;
        verrowin::ChildWatch watch;
        watch.started = [&](pid_t pid) { child = pid; };
        watch.tick = [&] { (void)verrowin::bytesWrittenBy(child); };
        return std::vector<double>{timed([&] { unpackDirectly(measured, watch); })};
      },
      [&] {
        return std::vector<double>{timed([&] {
          if (!run("/bin/cp", {"-r", tree.string(), copied.string()})) std::exit(3);
        })};
      },
  };
  unpackDirectly(tree, {});
  enum Figure { First, Over, Direct, Measured, Copy, Figures };
  const Figure firstFigureOf[] = {First, Direct, Measured, Copy};
  std::vector<std::vector<double>> times(Figures);
  for (int round = 0; round <= rounds; ++round) {
    // Each side starts from no folder, with nothing left to write back;
    // the order turns each round.
    for (const fs::path& output : {verrowin::Paths::disc(), direct, measured, copied}) fs::remove_all(output);
    std::vector<double> these(Figures);
    for (std::size_t i = 0; i < sides.size(); ++i) {
      std::size_t side = (i + static_cast<std::size_t>(round)) % sides.size();
      ::sync();
      const std::vector<double> taken = sides[side]();
      std::copy(taken.begin(), taken.end(), these.begin() + firstFigureOf[side]);
    }
    if (round == 0) continue;  // warms the caches
    for (int figure = 0; figure < Figures; ++figure) times[figure].push_back(these[figure]);
    std::printf("round %d: useImage %.3f s, over it %.3f s, bsdtar + chmod %.3f s, measured %.3f s, cp -r %.3f s\n",
                round, these[First], these[Over], these[Direct], these[Measured], these[Copy]);
  }
  const double first = median(times[First]), over = median(times[Over]), direct_ = median(times[Direct]),
               measured_ = median(times[Measured]), copy = median(times[Copy]);
  const double progressCost = measured_ / direct_ - 1;
  std::printf(
      "median: useImage %.3f s, over an unpacked disc %.3f s, bsdtar + chmod %.3f s, with the progress measure "
      "%.3f s, cp -r %.3f s\n",
      first, over, direct_, measured_, copy);
  bool within = verrowin::bench::withinLimit("first unpack / (bsdtar + chmod)", first / direct_, 1.15);
  std::printf("    (against cp -r: %.2f, reported only)\n", first / copy);
  within &= verrowin::bench::withinLimit("unpack over a disc / (bsdtar + chmod)", over / direct_, 1.30);
  std::printf("    (against cp -r: %.2f, reported only)\n", over / copy);
  within &= verrowin::bench::withinLimit("progress measure's cost, % of bsdtar + chmod", progressCost * 100, 2);
  std::printf("progress updates seen by the model's observer: %d over %d unpacks\n", progressUpdates, 2 * (rounds + 1));
  fs::remove_all(root);
  return within ? 0 : 1;
}
