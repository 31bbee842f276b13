// SPDX-License-Identifier: GPL-3.0-or-later
#include "model_test.h"

#include <sys/stat.h>

#include "files/paths.h"
#include "support/files.h"

namespace verrowin::testing {

// Gives the model's tests their steps: a reset world, files laid in it, a LauncherModel on the
// fixture's loop, then a drain so that what the model started has ended. Settings, discs and the
// engine go in before the model is made. The helpers act on the one model held in m_model, so a
// test makes it first.
void ModelTest::SetUp() { World::reset(); }

void ModelTest::TearDown() {
  // Queued tasks run while the model they may refer to still exists.
  m_loop.drain();
  m_model.reset();
}

LauncherModel& ModelTest::makeModel(SystemTools tools) {
  // The new model is built before the old one is destroyed, and references to the old one dangle
  // from here on.
  m_model = std::make_unique<LauncherModel>(m_loop, std::move(tools));
  m_model->observe([this] { ++m_notifications; });
  return *m_model;
}

std::filesystem::path ModelTest::makeDisc(std::string_view name) {
  std::filesystem::path disc = World::discs() / name;
  writeFile(disc / "TOLVANE.EXE", "MZ game");
  return disc;
}

LauncherModel& ModelTest::modelWithDisc() {
  m_disc = makeDisc("My Disc");
  writeSettings("cd=" + m_disc.string() + "\n");
  return makeModel();
}

LauncherModel& ModelTest::readyToPlay() {
  World::installEngine();
  LauncherModel& model = modelWithDisc();
  m_loop.drain();
  return model;
}

std::optional<bool> ModelTest::checkAnswering(std::string_view standin, std::string_view answered) {
  answer(standin, answered);
  m_model->checkEngine(false);
  m_loop.drain();
  return m_model->engineMatches();
}

void ModelTest::writeSettings(std::string_view text) { writeFile(Paths::ini(), text); }

std::string ModelTest::settingsFile() const { return readFile(Paths::ini()); }

void ModelTest::runUntilNotified(int count) {
  // The count runs on across models, so the target is relative: after 3 notifications, a count of
  // 2 waits for the fifth.
  int target = m_notifications + count;
  ASSERT_TRUE(m_loop.runUntil([&] { return m_notifications >= target; }));
}

void ModelTest::expectLinkedFileKept(const std::filesystem::path& log, std::string_view standin,
                                     const std::function<void(LauncherModel&)>& action) {
  namespace fs = std::filesystem;
  using Link = void (*)(const fs::path&, const fs::path&);
  const std::pair<const char*, Link> rows[] = {
      {"symlink", [](const fs::path& target, const fs::path& at) { fs::create_symlink(target, at); }},
      {"hard link", [](const fs::path& target, const fs::path& at) { fs::create_hard_link(target, at); }},
  };
  for (const auto& [kind, link] : rows) {
    SCOPED_TRACE(kind);
    fs::path target = World::root() / "elsewhere.txt";
    writeFile(target, "the user's own words\n");
    fs::create_directories(log.parent_path());
    // Neither kind of link can be made over an existing name, and the second row finds the first
    // row's log here.
    fs::remove(log);
    link(target, log);
    writeOutput(standin, "the run's output\n", "");
    action(*m_model);
    m_loop.drain();
    EXPECT_EQ(readFile(target), "the user's own words\n");
    struct stat info {};
    // lstat does not follow links, so a symlink left in place fails the regular file check, and a
    // hard link left in place shows a link count of 2.
    ASSERT_EQ(::lstat(log.c_str(), &info), 0);
    EXPECT_TRUE(S_ISREG(info.st_mode));
    EXPECT_EQ(info.st_nlink, 1u);
    EXPECT_NE(readFile(log).find("the run's output\n"), std::string::npos);
  }
}

}  // namespace verrowin::testing
