// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/launcher_model.h"

#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <unistd.h>

#include "files/paths.h"
#include "support/drainable_loop.h"
#include "support/files.h"
#include "support/support_folder.h"
#include "support/temp_folder.h"

namespace verrowin {
namespace {

namespace fs = std::filesystem;

// The test's support folder, and no kit.
const Locations& here() { return testing::temporaryLocations(); }
using testing::readFile;
using testing::writeFile;

// Each test begins without a support folder, so whatever is found there later was written by the
// test or by the model. These tests build LauncherModel directly, with the default tools and no
// kit.
class Model : public ::testing::Test {
 protected:
  void SetUp() override { testing::clearSupportFolder(); }

  // Drains the loop, so work begun by the constructor is done before the test looks. A second call
  // destroys the previous model once the new one is made, and references to the old one then
  // dangle.
  LauncherModel& create() {
    m_model = std::make_unique<LauncherModel>(m_loop, SystemTools{}, here());
    m_loop.drain();
    return *m_model;
  }

  // The file has to be there before the model is made, since the model takes its settings from it
  // at the start. The text is written as given, with no line break added.
  LauncherModel& createFrom(std::string_view ini) {
    writeFile(here().ini(), ini);
    return create();
  }

  // Declared before the model and so destroyed after it: the model is built on this loop and must
  // not outlive it.
  DrainableLoop m_loop;
  std::unique_ptr<LauncherModel> m_model;
};

TEST_F(Model, FirstLaunchHasTheDefaultsAndWritesNothing) {
  LauncherModel& model = create();
  EXPECT_EQ(model.discPath(), "");
  EXPECT_FALSE(model.skipIntro());
  EXPECT_FALSE(model.fullscreen());
  EXPECT_TRUE(model.rememberName());
  EXPECT_TRUE(model.smooth());
  EXPECT_FALSE(model.xbr());
  EXPECT_TRUE(model.gamepad());
  EXPECT_FALSE(model.gamePointers());
  EXPECT_EQ(model.scaling(), Scaling::Smooth);
  EXPECT_TRUE(model.blurBars());
  EXPECT_EQ(model.status(), "");
  EXPECT_FALSE(model.busy() || model.playing() || model.building());
  // No answer yet, as opposed to false, which would say that an engine was checked and did not
  // fit.
  EXPECT_EQ(model.engineMatches(), std::nullopt);
  // Merely starting must not create the folder; the first save does.
  EXPECT_FALSE(fs::exists(here().support()));
}

// One changed setting writes all ten keys, those still at their defaults included, and an unset
// disc as an empty value.
TEST_F(Model, FirstSaveWritesTheTenKeysInOrder) {
  create().setSkipIntro(true);
  EXPECT_EQ(readFile(here().ini()),
            "cd=\nskip_intro=1\nfullscreen=0\nremember_name=1\nsmooth=1\nupscale=off\ngamepad=1\npointer=plain\n"
            "scale=smooth\nbars=blur\n");
}

TEST_F(Model, EverySetterSavesItsKey) {
  struct Row {
    const char* name;
    std::function<void(LauncherModel&)> change;
    const char* line;
  };
  const Row rows[] = {
      {"discPath", [](LauncherModel& m) { m.setDiscPath("/Volumes/My Disc"); }, "cd=/Volumes/My Disc"},
      {"fullscreen", [](LauncherModel& m) { m.setFullscreen(true); }, "fullscreen=1"},
      {"rememberName", [](LauncherModel& m) { m.setRememberName(false); }, "remember_name=0"},
      {"smooth", [](LauncherModel& m) { m.setSmooth(false); }, "smooth=0"},
      {"xbr", [](LauncherModel& m) { m.setXbr(true); }, "upscale=xbr"},
      {"gamepad", [](LauncherModel& m) { m.setGamepad(false); }, "gamepad=0"},
      {"gamePointers", [](LauncherModel& m) { m.setGamePointers(true); }, "pointer=game"},
      {"scaling", [](LauncherModel& m) { m.setScaling(Scaling::Integer); }, "scale=integer"},
      {"blurBars", [](LauncherModel& m) { m.setBlurBars(false); }, "bars=black"},
  };
  LauncherModel& model = create();
  // The rows share one model, so the changes pile up and each line is looked for in a file that
  // already holds the earlier ones.
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    row.change(model);
    // The line is searched with a line break on both sides, so it has to match whole. The break
    // put before the file's text lets the first line, cd, match as well.
    EXPECT_NE(("\n" + readFile(here().ini())).find(std::string("\n") + row.line + "\n"), std::string::npos);
  }
}

// Switches take yes and on in any case and any number but 0; an empty value is off, even for
// remember_name, whose default is on. Named values must match in exact case, or the default holds:
// scale=CRT reads as smooth. Of a repeated key the last line wins, and a path loses the spaces
// around it but keeps those inside.
TEST_F(Model, ReadingRulesOfTheKeys) {
  struct Row {
    const char* ini;
    std::function<bool(const LauncherModel&)> holds;
  };
  const Row rows[] = {
      {"fullscreen=YES", [](auto& m) { return m.fullscreen(); }},
      {"fullscreen=On", [](auto& m) { return m.fullscreen(); }},
      {"fullscreen=2", [](auto& m) { return m.fullscreen(); }},
      {"fullscreen=-1", [](auto& m) { return m.fullscreen(); }},
      {"fullscreen=1\r", [](auto& m) { return m.fullscreen(); }},
      {"fullscreen=0", [](auto& m) { return !m.fullscreen(); }},
      {"fullscreen=no", [](auto& m) { return !m.fullscreen(); }},
      {"fullscreen=", [](auto& m) { return !m.fullscreen(); }},
      {"remember_name=", [](auto& m) { return !m.rememberName(); }},
      {"scale=CRT", [](auto& m) { return m.scaling() == Scaling::Smooth; }},
      {"scale=crt", [](auto& m) { return m.scaling() == Scaling::Crt; }},
      {"scale=nearest", [](auto& m) { return m.scaling() == Scaling::Nearest; }},
      {"bars=Black", [](auto& m) { return m.blurBars(); }},
      {"bars=black", [](auto& m) { return !m.blurBars(); }},
      {"bars=", [](auto& m) { return m.blurBars(); }},
      {"upscale=xbr # the edge redraw", [](auto& m) { return m.xbr(); }},
      {"upscale=XBR", [](auto& m) { return !m.xbr(); }},
      {"pointer=Game", [](auto& m) { return !m.gamePointers(); }},
      {"pointer=game", [](auto& m) { return m.gamePointers(); }},
      {"smooth=0\nother=1\nsmooth=1", [](auto& m) { return m.smooth(); }},
      {"cd= /disc with spaces/ ", [](auto& m) { return m.discPath() == "/disc with spaces/"; }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.ini);
    EXPECT_TRUE(row.holds(createFrom(row.ini)));
  }
}

TEST_F(Model, SaveKeepsEveryOtherLineInPlace) {
  LauncherModel& model =
      createFrom("# engine settings\r\nvolume=7\r\nsmooth=0\n\n[video]\nsmooth=1 # again\ngamma=1.2");
  // The model had read smooth as on, from the later line. On saving, the first smooth line holds
  // the new value, the second goes even though it stands under [video], and the nine keys the file
  // lacked follow at the end in their usual order. Foreign lines keep their place and their \r\n,
  // and gamma=1.2 gains the line break it lacked.
  model.setSmooth(false);
  EXPECT_EQ(readFile(here().ini()),
            "# engine settings\r\nvolume=7\r\nsmooth=0\n\n[video]\ngamma=1.2\ncd=\nskip_intro=0\nfullscreen=0\n"
            "remember_name=1\nupscale=off\ngamepad=1\npointer=plain\nscale=smooth\nbars=blur\n");
}

TEST_F(Model, AssigningTheSameValueStillSavesAndNotifies) {
  LauncherModel& model = create();
  int notified = 0;
  model.observe([&] { ++notified; });
  model.setGamepad(true);
  EXPECT_EQ(notified, 1);
  EXPECT_TRUE(fs::exists(here().ini()));
  // With the file removed, its return proves that the second call really wrote, although the value
  // was the same.
  fs::remove(here().ini());
  model.setGamepad(true);
  EXPECT_EQ(notified, 2);
  EXPECT_TRUE(fs::exists(here().ini()));
}

TEST_F(Model, AFailedSaveShowsWhyAndKeepsTheChoice) {
  LauncherModel& model = create();
  // Made after the model, so that the start is an ordinary one and only the save fails. The choice
  // then stays in memory, and the folder must not be replaced by a file.
  fs::create_directories(here().ini());  // a folder where the file should be
  model.setFullscreen(true);
  EXPECT_TRUE(model.fullscreen());
  EXPECT_EQ(model.status(), "Could not save settings: Is a directory");
  EXPECT_TRUE(fs::is_directory(here().ini()));
}

TEST_F(Model, AnUnreadableFileIsKeptAsideBeforeTheRewrite) {
  // The byte E9 followed by "s" is not valid UTF-8. The file as a whole then counts as unreadable,
  // so even its cd line is not used.
  const std::string bytes = "cd=/D\xE9sque\nvolume=7\n";
  LauncherModel& model = createFrom(bytes);
  EXPECT_EQ(model.discPath(), "");
  model.setXbr(true);
  fs::path backup = here().ini();
  // += adds to the file name itself, where / would name an entry below the file.
  backup += ".bak";
  EXPECT_EQ(readFile(backup), bytes);
  EXPECT_NE(readFile(here().ini()).find("upscale=xbr\n"), std::string::npos);
}

// Every value in the file differs from the model's, so each setting shows whether it was taken
// over. The five of the picture follow the file; the disc path, intro, name, gamepad and pointer
// stay the model's.
TEST_F(Model, ReloadTakesOverOnlyThePictureSettings) {
  LauncherModel& model = create();
  model.setScaling(Scaling::Sharp);
  std::string engineWrote =
      "fullscreen=1\nsmooth=0\nupscale=xbr\nscale=nearest\nbars=black\nremember_name=0\nskip_intro=1\ngamepad=0\n"
      "pointer=game\ncd=/elsewhere\n";
  writeFile(here().ini(), engineWrote);
  int notified = 0;
  // Observing starts after setScaling, whose own notification would otherwise be counted.
  model.observe([&] { ++notified; });
  model.reload();
  EXPECT_TRUE(model.fullscreen());
  EXPECT_FALSE(model.smooth());
  EXPECT_TRUE(model.xbr());
  EXPECT_EQ(model.scaling(), Scaling::Nearest);
  EXPECT_FALSE(model.blurBars());
  EXPECT_TRUE(model.rememberName());
  EXPECT_FALSE(model.skipIntro());
  EXPECT_TRUE(model.gamepad());
  EXPECT_FALSE(model.gamePointers());
  EXPECT_EQ(model.discPath(), "");
  // Reloading must not save: writing the model's values back would undo what the engine wrote for
  // the other five keys.
  EXPECT_EQ(readFile(here().ini()), engineWrote);
  EXPECT_EQ(notified, 1);  // one refresh for the five settings and the saves
}

TEST_F(Model, ReloadKeepsValuesTheFileDoesNotName) {
  LauncherModel& model = create();
  model.setScaling(Scaling::Crt);
  model.setFullscreen(true);
  // At a start scale=CRT would give the default, smooth; on a reload an unknown value leaves the
  // current one, crt. The same goes for a missing key: fullscreen stays on and does not fall back
  // to off.
  writeFile(here().ini(), "scale=CRT\n");
  model.reload();
  EXPECT_EQ(model.scaling(), Scaling::Crt);
  EXPECT_TRUE(model.fullscreen());
  EXPECT_TRUE(model.smooth());
}

TEST_F(Model, ReloadListsTheSavesAgain) {
  LauncherModel& model = create();
  EXPECT_TRUE(model.saves().empty());
  testing::writeSaveSlot(here().saves(), 4, "A");
  model.reload();
  ASSERT_EQ(model.saves().size(), 1u);
  // The slot number belongs to the save and is not its place in the list: the only entry, at index
  // 0, is slot 4.
  EXPECT_EQ(model.saves()[0].slot, 4);
  EXPECT_EQ(model.saves()[0].name, "A");
}

// Only the name of an entry directly in the folder counts, in any case. What the entry is does not
// matter, so a folder or a dangling link of that name passes, while a longer name or one a level
// deeper does not. An empty path, a missing folder and a plain file give false and do not throw.
TEST_F(Model, RecognisesTheDisc) {
  testing::TempFolder folder;
  writeFile(folder / "upper/TOLVANE.EXE", "");
  writeFile(folder / "lower/tolvane.exe", "");
  writeFile(folder / "mixed/Tolvane.Exe", "");
  fs::create_directories(folder / "as folder/TOLVANE.EXE");
  writeFile(folder / "nested/TOLVANE/TOLVANE.EXE", "");
  writeFile(folder / "near/TOLVANE.EXE.bak", "");
  writeFile(folder / "a file", "");
  fs::create_directories(folder / "dangling");
  fs::create_symlink(folder / "gone", folder / "dangling/TOLVANE.EXE");
  const std::pair<fs::path, bool> rows[] = {
      {"", false},
      {folder / "upper", true},
      {folder / "lower", true},
      {folder / "mixed", true},
      {folder / "as folder", true},
      {folder / "dangling", true},
      {folder / "nested", false},
      {folder / "near", false},
      {folder / "missing", false},
      {folder / "a file", false},
  };
  for (const auto& [path, isDisc] : rows) {
    SCOPED_TRACE(path);
    EXPECT_EQ(LauncherModel::isDisc(path.string()), isDisc);
  }
}

// A folder listed once is not listed again at the next check: its spelling
// is looked up (a look-up opens no folder, which inotify would report).
TEST_F(Model, AnUnusualSpellingIsLookedUpWithoutListingTheFolderAgain) {
  testing::TempFolder folder;
  const fs::path disc = folder / "disc";
  writeFile(disc / "Tolvane.Exe", "MZ");
  ASSERT_TRUE(LauncherModel::isDisc(disc.string()));
  // Non-blocking, so that the reading below ends when no event is left; a blocking read would wait
  // forever whenever the folder had not been opened.
  const int watch = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  ASSERT_GE(watch, 0);
  // Added after the first isDisc, whose listing is expected and must not be reported.
  ASSERT_GE(::inotify_add_watch(watch, disc.c_str(), IN_OPEN), 0);
  // Reads until the queue is empty, so each call tells only of openings since the previous one,
  // and one check's listing cannot be counted for the next.
  auto listed = [watch] {
    alignas(inotify_event) char events[4096];
    bool any = false;
    while (::read(watch, events, sizeof events) > 0) any = true;
    return any;
  };
  EXPECT_TRUE(LauncherModel::isDisc(disc.string()));
  EXPECT_FALSE(listed());
  // Another spelling, then none: the folder is listed again each time.
  fs::rename(disc / "Tolvane.Exe", disc / "tolvane.EXE");
  EXPECT_TRUE(LauncherModel::isDisc(disc.string()));
  EXPECT_TRUE(listed());
  fs::remove(disc / "tolvane.EXE");
  EXPECT_FALSE(LauncherModel::isDisc(disc.string()));
  EXPECT_TRUE(listed());
  ::close(watch);
}

TEST_F(Model, DiscIsValidIsWorkedOutAtEveryRead) {
  testing::TempFolder folder;
  writeFile(folder / "TOLVANE.EXE", "");
  LauncherModel& model = create();
  model.setDiscPath(folder.path().string());
  EXPECT_TRUE(model.discIsValid());
  // The model is not told of the removal, and the path is not set again, so an answer kept from
  // the first read would still be true here.
  fs::remove(folder / "TOLVANE.EXE");
  EXPECT_FALSE(model.discIsValid());
}

}  // namespace
}  // namespace verrowin
