// SPDX-License-Identifier: GPL-3.0-or-later
// Writers killed amid a save, many times over, while the engine's stand-in
// reads the settings file without pause: every read is a whole file, and
// the next save succeeds and leaves no temporary file behind.
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <optional>
#include <random>
#include <stdexcept>
#include <string_view>
#include <thread>

#include "files/paths.h"
#include "helper_process.h"
#include "model/launcher_model.h"
#include "support/drainable_loop.h"
#include "support/files.h"
#include "support/support_folder.h"
#include "watched_settings.h"

namespace verrowin {
namespace {

namespace fs = std::filesystem;

// The test's support folder, and no kit.
const Locations& here() { return testing::temporaryLocations(); }
using testing::HelperProcess;

constexpr int rounds = 300;
constexpr std::string_view temporaryPrefix = ".verrowin.ini.tmp-";

std::vector<fs::path> temporaries() {
  std::vector<fs::path> found;
  for (const fs::directory_entry& entry : fs::directory_iterator(here().support())) {
    if (entry.path().filename().string().starts_with(temporaryPrefix)) found.push_back(entry.path());
  }
  return found;
}

// The support folder's own notice of each file created in it, so that a
// kill can land in the window between a temporary file's creation and its
// rename, however fast or slow the build.
class CreationWatch {
 public:
  CreationWatch() : m_fd(::inotify_init1(IN_CLOEXEC)) {
    if (m_fd < 0 || ::inotify_add_watch(m_fd, here().support().c_str(), IN_CREATE) < 0)
      throw std::runtime_error("cannot watch the support folder");
  }
  ~CreationWatch() { ::close(m_fd); }
  CreationWatch(const CreationWatch&) = delete;
  CreationWatch& operator=(const CreationWatch&) = delete;

  void waitForTemporaries(int count) {
    while (count > 0)
      for (const std::string& name : created(true))
        if (name.starts_with(temporaryPrefix)) --count;
  }

  // Every name created so far and not yet told.
  std::vector<std::string> createdSoFar() {
    std::vector<std::string> names;
    for (std::vector<std::string> more; !(more = created(false)).empty();)
      names.insert(names.end(), more.begin(), more.end());
    return names;
  }

 private:
  // The names of one read; without waiting, none when nothing is pending.
  std::vector<std::string> created(bool wait) {
    pollfd pending{m_fd, POLLIN, 0};
    if (!wait && ::poll(&pending, 1, 0) <= 0) return {};
    alignas(inotify_event) char buffer[4096];
    ssize_t got = ::read(m_fd, buffer, sizeof buffer);
    if (got <= 0) throw std::runtime_error("the watch ended");
    std::vector<std::string> names;
    for (char* at = buffer; at < buffer + got;) {
      const auto* event = reinterpret_cast<const inotify_event*>(at);
      if (event->len > 0) names.emplace_back(event->name);
      at += sizeof(inotify_event) + event->len;
    }
    return names;
  }

  int m_fd;
};

TEST(CrashSafety, KilledWritersNeverTearTheFileAndLeaveNothingBehind) {
  testing::WatchedSettingsFile file;
  DrainableLoop loop;
  LauncherModel model(loop, {}, here());

  unsigned seed = std::random_device{}();
  std::mt19937 random(seed);
  std::uniform_int_distribution<int> savesBeforeKill(1, 8);
  std::uniform_int_distribution<int> microseconds(0, 2000);
  std::uniform_int_distribution<int> microsecondsInWrite(0, 200);
  int leftBehind = 0;
  for (int round = 0; round < rounds; ++round) {
    SCOPED_TRACE("round " + std::to_string(round) + ", seed " + std::to_string(seed));
    // Every other round, the kill follows a temporary file's creation.
    std::optional<CreationWatch> watch;
    if (round % 2) watch.emplace();
    HelperProcess writer(VERROWIN_LAUNCHER_SAVER, {"toggle"});
    // In the other rounds the writer announces each save as it begins it,
    // and the kill lands at a random moment of the one announced last or of
    // one soon after. The pauses are that random moment, not waits.
    int saves = savesBeforeKill(random);
    if (watch) {
      watch->waitForTemporaries(saves);
      std::this_thread::sleep_for(std::chrono::microseconds(microsecondsInWrite(random)));
    } else {
      ASSERT_TRUE(writer.readBytes(static_cast<std::size_t>(saves))) << "the writer ended by itself";
      std::this_thread::sleep_for(std::chrono::microseconds(microseconds(random)));
    }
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
      "crash safety: rounds %d, killed amid a write %d (each one's temporary file removed by the next save), "
      "reads %ld, torn files %ld\n",
      rounds, leftBehind, reads.reads, reads.torn);
  EXPECT_EQ(reads.torn, 0);
  EXPECT_GT(leftBehind, 0) << "no kill landed amid a write";
  EXPECT_TRUE(testing::readFile(here().ini()).starts_with(file.engineLines()));
}

TEST(CrashSafety, ASaveRemovesOnlyTheTemporaryFilesOfWritersThatAreGone) {
  testing::temporaryLocations();
  // The test runner above us is alive, and so are we (another thread could
  // be amid a save).
  const pid_t gone = testing::goneProcessId();
  auto named = [](pid_t pid, const char* rest) {
    return here().support() / (std::string(temporaryPrefix) + std::to_string(pid) + rest);
  };
  const fs::path dead = named(gone, "-0");
  const std::vector<fs::path> kept = {named(::getppid(), "-0"), named(::getpid(), "-7"), named(gone, "-x"),
                                      here().support() / (".other.ini.tmp-" + std::to_string(gone) + "-0")};
  testing::writeFile(dead, "half a file");
  for (const fs::path& path : kept) testing::writeFile(path, "someone else's");

  DrainableLoop loop;
  LauncherModel model(loop, {}, here());
  model.setFullscreen(true);
  EXPECT_EQ(model.status(), "");
  EXPECT_FALSE(fs::exists(dead));
  for (const fs::path& path : kept) {
    EXPECT_EQ(testing::readFile(path), "someone else's") << path;
    fs::remove(path);
  }
}

TEST(CrashSafety, EveryFileASaveMakesOnItsWayIsOneTheNextSaveClearsAway) {
  testing::temporaryLocations();
  // Not UTF-8: the file is kept aside before the rewrite, a step with a
  // file in the making of its own.
  testing::writeFile(here().ini(), "cd=/D\xE9sque\n");
  CreationWatch watch;

  DrainableLoop loop;
  LauncherModel model(loop, {}, here());
  model.setFullscreen(true);
  ASSERT_EQ(model.status(), "");
  ASSERT_TRUE(fs::exists(here().support() / "verrowin.ini.bak"));

  const std::vector<std::string> created = watch.createdSoFar();
  // The backup's and the save's: each named after this process, as the
  // clearing away of a killed writer's files knows them.
  EXPECT_EQ(created.size(), 2u);
  const std::string ours = std::string(temporaryPrefix) + std::to_string(::getpid()) + "-";
  for (const std::string& name : created) EXPECT_TRUE(name.starts_with(ours)) << name;
}

}  // namespace
}  // namespace verrowin
