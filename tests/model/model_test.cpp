// SPDX-License-Identifier: GPL-3.0-or-later
#include "model_test.h"

#include "files/paths.h"
#include "support/files.h"

namespace verrowin::testing {

void ModelTest::SetUp() { World::reset(); }

void ModelTest::TearDown() {
  m_loop.drain();
  m_model.reset();
}

LauncherModel& ModelTest::makeModel(SystemTools tools) {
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

std::optional<bool> ModelTest::checkAnswering(std::string_view standin, std::string_view answered) {
  answer(standin, answered);
  m_model->checkEngine(false);
  m_loop.drain();
  return m_model->engineMatches();
}

void ModelTest::writeSettings(std::string_view text) { writeFile(Paths::ini(), text); }

std::string ModelTest::settingsFile() const { return readFile(Paths::ini()); }

void ModelTest::runUntilNotified(int count) {
  int target = m_notifications + count;
  ASSERT_TRUE(m_loop.runUntil([&] { return m_notifications >= target; }));
}

}  // namespace verrowin::testing
