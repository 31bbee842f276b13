// SPDX-License-Identifier: GPL-3.0-or-later
// The window's content when the build kit is there (VERROWIN_KIT names the
// stand-in kit for this whole program).
#include <gtest/gtest.h>

#include "files/paths.h"
#include "support/files.h"
#include "support/ui_scene.h"
#include "support/view_probe.h"
#include "ui/disc_section.h"
#include "ui/engine_row.h"
#include "ui/footer_bar.h"
#include "ui/widgets/play_button.h"
#include "ui/widgets/symbols.h"

namespace verrowin {
namespace {

using namespace testing;

// Covers what changes in the content once a kit is found: zip archives are offered, and an engine
// that does not fit can be built from the window. The build test sets the check's answer before
// the scene starts it, holds the build to look at the running state, and changes the answer before
// letting go, because a second check follows the build.
TEST(WindowContentWithKit, OffersZipArchivesToo) {
  clearSupport();
  // Everything below depends on the kit being found, so the test stops here without it.
  ASSERT_TRUE(Paths::kit());
  Scene scene;
  EXPECT_EQ(discShown(scene.view).detail,
            "Choose your own disc image (.iso, or the .zip it came in) or a folder with the disc's files.");
  EXPECT_EQ(scene.view.discSection()->discRow()->imageAction()->text(), "Disc image (.iso or .zip)…");
  EXPECT_FALSE(scene.view.discSection()->discRow()->kitFolderAction()->isVisible()) << "a kit is found";
}

TEST(WindowContentWithKit, BuildingShowsItsProgressAndClosesWhatWouldDisturbIt) {
  clearSupport();
  writeFile(Paths::ini(), "cd=" + makeDisc("Disc").string() + "\n");
  answer("kit.check", "1");
  Scene scene;
  scene.waitFor([&] { return scene.model.engineMatches().has_value(); });
  EngineShown engine = engineShown(scene.view);
  EXPECT_EQ(engine.title, "This disc needs its engine built");
  EXPECT_TRUE(engine.buildShown);
  // With the kit there, the button is enabled as well as shown.
  EXPECT_TRUE(engine.buildEnabled);

  // Taken before the click, so the build cannot end while the running state is examined.
  Hold build("kit.build");
  scene.view.discSection()->engineRow()->buildButton()->click();
  ASSERT_TRUE(scene.model.building());
  engine = engineShown(scene.view);
  EXPECT_EQ(engine.title, "Recompiling the game from your disc…");
  EXPECT_TRUE(engine.spinner);
  EXPECT_FALSE(shownIn(scene.view.discSection()->engineRow()->mark(), scene.view));
  EXPECT_FALSE(engine.buildShown);
  EXPECT_FALSE(discShown(scene.view).chooseEnabled);
  EXPECT_FALSE(scene.view.footer()->playButton()->isEnabled());

  // The follow-up check finds the engine the build left.
  answer("kit.check", "0");
  build.release();
  // Both parts are needed: the first check answered false, so the end of the build alone does not
  // yet mean that the second check has reported.
  scene.waitFor([&] { return !scene.model.building() && scene.model.engineMatches() == true; });
  engine = engineShown(scene.view);
  EXPECT_EQ(engine.title, "Engine built for this disc");
  EXPECT_FALSE(engine.spinner);
  EXPECT_EQ(scene.view.discSection()->engineRow()->mark()->symbol(), Symbol::CheckmarkCircleFill);
  EXPECT_TRUE(discShown(scene.view).chooseEnabled);
  EXPECT_TRUE(scene.view.footer()->playButton()->isEnabled());
}

}  // namespace
}  // namespace verrowin
