// Writers killed amid a save, many times over, while the engine's stand-in
// reads the settings file without pause: every read is a whole file, and
// the next save succeeds and leaves no temporary file behind.
#include <gtest/gtest.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <random>
#include <thread>

#include "files/paths.h"
#include "helper_process.h"
#include "model/launcher_model.h"
#include "platform/drainable_loop.h"
#include "support/files.h"
#include "support/support_folder.h"
#include "watched_settings.h"

namespace verrowin {
namespace {

namespace fs = std::filesystem;
using testing::HelperProcess;

constexpr int rounds = 300;

std::vector<fs::path> temporaries() {
  std::vector<fs::path> found;
  for (const fs::directory_entry& entry : fs::directory_iterator(Paths::support())) {
    if (entry.path().filename().string().starts_with(".verrowin.ini.tmp-")) found.push_back(entry.path());
  }
  return found;
}

TEST(CrashSafety, KilledWritersNeverTearTheFileAndLeaveNothingBehind) {
  testing::WatchedSettingsFile file;
  DrainableLoop loop;
  LauncherModel model(loop);

  unsigned seed = std::random_device{}();
  std::mt19937 random(seed);
  std::uniform_int_distribution<int> savesBeforeKill(1, 8);
  std::uniform_int_distribution<int> microseconds(0, 2000);
  int leftBehind = 0;
  for (int round = 0; round < rounds; ++round) {
    SCOPED_TRACE("round " + std::to_string(round) + ", seed " + std::to_string(seed));
    HelperProcess writer(VERROWIN_LAUNCHER_SAVER, {"toggle"});
    // The writer announces each save as it begins it; the kill lands at a
    // random moment of the one announced last, or of one soon after. The
    // pause is that random moment, not a wait for anything.
    ASSERT_TRUE(writer.readBytes(static_cast<std::size_t>(savesBeforeKill(random)))) << "the writer ended by itself";
    std::this_thread::sleep_for(std::chrono::microseconds(microseconds(random)));
    writer.signal(SIGKILL);
    HelperProcess::Ending ending = writer.wait();
    ASSERT_TRUE(ending.bySignal && ending.code == SIGKILL);
    if (!temporaries().empty()) ++leftBehind;

    model.setSkipIntro(!model.skipIntro());
    ASSERT_EQ(model.status(), "");
    ASSERT_EQ(temporaries(), std::vector<fs::path>{});
  }

  testing::WatchedSettingsFile::Reads reads = file.stopReading();
  std::printf(
      "crash safety: rounds %d, killed amid a write %d (each temporary file removed by the next save), "
      "reads %ld, torn files %ld\n",
      rounds, leftBehind, reads.reads, reads.torn);
  EXPECT_EQ(reads.torn, 0);
  EXPECT_TRUE(testing::readFile(Paths::ini()).starts_with(file.engineLines()));
}

TEST(CrashSafety, ASaveRemovesOnlyTheTemporaryFilesOfWritersThatAreGone) {
  testing::temporarySupportFolder();
  // The test runner above us is alive, and so are we (another thread could
  // be amid a save).
  const pid_t gone = testing::goneProcessId();
  auto named = [](pid_t pid, const char* rest) {
    return Paths::support() / (".verrowin.ini.tmp-" + std::to_string(pid) + rest);
  };
  const fs::path dead = named(gone, "-0");
  const std::vector<fs::path> kept = {named(::getppid(), "-0"), named(::getpid(), "-7"), named(gone, "-x"),
                                      Paths::support() / (".other.ini.tmp-" + std::to_string(gone) + "-0")};
  testing::writeFile(dead, "half a file");
  for (const fs::path& path : kept) testing::writeFile(path, "someone else's");

  DrainableLoop loop;
  LauncherModel model(loop);
  model.setFullscreen(true);
  EXPECT_EQ(model.status(), "");
  EXPECT_FALSE(fs::exists(dead));
  for (const fs::path& path : kept) {
    EXPECT_EQ(testing::readFile(path), "someone else's") << path;
    fs::remove(path);
  }
}

}  // namespace
}  // namespace verrowin
