// SPDX-License-Identifier: GPL-3.0-or-later
// The settings file is shared with the engine and with other launchers on
// the same support folder: a save keeps what they changed, and the user's
// own latest change wins for its key.
#include "files/ini_file.h"
#include "files/paths.h"
#include "model_test.h"

namespace verrowin::testing {
namespace {

namespace fs = std::filesystem;

std::optional<std::string> stored(std::string_view key) { return IniFile(Paths::ini()).string(key); }

class SharedSettings : public ModelTest {};

TEST_F(SharedSettings, TheEnginesChangesDuringPlaySurviveTheUsersChange) {
  World::installEngine();
  LauncherModel& model = modelWithDisc();
  m_loop.drain();
  setSettings("engine.play", "fullscreen=1\nupscale=xbr\nremember_name=0\n");
  Hold hold("engine.play");
  model.play();
  hold.waitUntilHeld();  // the engine has rewritten the file

  model.setSkipIntro(true);
  EXPECT_TRUE(model.fullscreen());
  EXPECT_FALSE(model.rememberName());
  model.setXbr(false);  // the user's own change of the engine's key wins
  EXPECT_EQ(stored("skip_intro"), "1");
  EXPECT_EQ(stored("fullscreen"), "1");
  EXPECT_EQ(stored("upscale"), "off");
  EXPECT_EQ(stored("remember_name"), "0");

  hold.release();
  ASSERT_TRUE(m_loop.runUntil([&] { return !model.playing(); }));
  EXPECT_TRUE(model.fullscreen());
  EXPECT_FALSE(model.xbr());
  EXPECT_EQ(stored("fullscreen"), "1");
  EXPECT_EQ(stored("upscale"), "off");
}

TEST_F(SharedSettings, TwoLaunchersOnOneFolderKeepEachOthersChanges) {
  World::installEngine();
  m_disc = makeDisc("My Disc");
  LauncherModel& first = makeModel();  // started before the disc was chosen
  LauncherModel second(m_loop);
  m_loop.drain();

  second.useFolder(m_disc);
  second.setScaling(Scaling::Crt);
  m_loop.drain();
  first.setBlurBars(false);
  EXPECT_EQ(first.discPath(), m_disc.string());
  EXPECT_EQ(first.scaling(), Scaling::Crt);
  // An adopted disc is checked again, without a build.
  EXPECT_EQ(first.engineMatches(), std::nullopt);
  m_loop.drain();
  EXPECT_EQ(first.engineMatches(), true);
  EXPECT_EQ(callsOf("engine.check").size(), 2u);

  second.setFullscreen(true);
  EXPECT_FALSE(second.blurBars());
  first.setFullscreen(false);  // the latest change of a key wins

  LauncherModel next(m_loop);
  EXPECT_EQ(next.discPath(), m_disc.string());
  EXPECT_EQ(next.scaling(), Scaling::Crt);
  EXPECT_FALSE(next.blurBars());
  EXPECT_FALSE(next.fullscreen());
  m_loop.drain();
}

TEST_F(SharedSettings, AFileRemovedMeanwhileTakesTheModelsValuesBack) {
  LauncherModel& model = modelWithDisc();
  m_loop.drain();
  fs::remove(Paths::ini());
  model.setGamepad(false);
  EXPECT_EQ(model.discPath(), m_disc.string());
  EXPECT_EQ(stored("cd"), m_disc.string());
}

}  // namespace
}  // namespace verrowin::testing
