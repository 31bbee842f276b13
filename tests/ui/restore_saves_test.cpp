// SPDX-License-Identifier: GPL-3.0-or-later
// "Restore Earlier Saves…" in the saves section and its dialog. With
// VERROWIN_DIALOG_PICTURE set, the dialog as opened is also written there
// as a PNG, for the README.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include "files/paths.h"
#include "files/save_backups.h"
#include "support/files.h"
#include "support/ui_scene.h"
#include "ui/restore_saves_dialog.h"
#include "ui/saves_section.h"
#include "ui/widgets/link_button.h"

namespace verrowin {
namespace {

using namespace testing;
using Clock = std::chrono::system_clock;

// Drives the restore dialog through the real view, over save files and backups on disk. Each test
// clears the support files first, since they outlast a test, and builds its Scene last, over what
// is then there. Two tests lay down backups timed back from this fixed moment, and two open the
// dialog by clicking the section's button.
const Clock::time_point evening = Clock::from_time_t(1'797'800'000);

// Two backups: the older with Wren alone, the newer with Wren and Moss.
void makeBackups() {
  writeSave(2, "Wren", evening - std::chrono::hours(30));
  // A failed ASSERT ends only this helper; the calling test goes on.
  ASSERT_FALSE(backUpSaves(Locations::fromEnvironment(), evening - std::chrono::hours(26)).error);
  writeSave(5, "Moss", evening - std::chrono::hours(3));
  ASSERT_FALSE(backUpSaves(Locations::fromEnvironment(), evening - std::chrono::hours(2)).error);
  // Written two hours after the newer backup, so the current saves are later than both backups.
  writeSave(5, "Moss", evening);
}

RestoreSavesDialog* openDialog(Scene& scene) {
  scene.view.show();
  QTest::mouseClick(scene.view.savesSection()->restoreButton(), Qt::LeftButton);
  // Null if the click opened no dialog, so callers assert before using it. The view's object tree
  // owns it.
  return scene.view.findChild<RestoreSavesDialog*>();
}

TEST(RestoreSaves, TheDialogListsBackupsNewestFirstAndRestoresTheChosenOne) {
  clearSupport();
  makeBackups();
  Scene scene;
  RestoreSavesDialog* dialog = openDialog(scene);
  ASSERT_NE(dialog, nullptr);
  ASSERT_EQ(dialog->list()->topLevelItemCount(), 2);
  const QTreeWidgetItem* newer = dialog->list()->topLevelItem(0);
  ASSERT_EQ(newer->childCount(), 2);
  EXPECT_EQ(newer->child(0)->text(0), QStringLiteral("5"));
  EXPECT_EQ(newer->child(0)->text(1), QStringLiteral("Moss"));
  EXPECT_EQ(newer->child(1)->text(1), QStringLiteral("Wren"));
  EXPECT_EQ(dialog->list()->topLevelItem(1)->childCount(), 1);
  EXPECT_FALSE(dialog->restoreButton()->isEnabled());
  if (const char* picture = getenv("VERROWIN_DIALOG_PICTURE")) {
    dialog->choose(1);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));
    ASSERT_TRUE(dialog->grab().save(QString::fromLocal8Bit(picture)));
  }

  // Repeats the choice made for the picture, so the steps below run the same with or without one.
  // Index 1 is the older backup.
  dialog->choose(1);
  ASSERT_TRUE(dialog->restoreButton()->isEnabled());
  QTest::mouseClick(dialog->restoreButton(), Qt::LeftButton);
  // Restoring replaces the saves instead of merging them: Wren and Moss before, Wren alone after.
  ASSERT_EQ(scene.model.saves().size(), 1u);
  EXPECT_EQ(scene.model.saves()[0].name, "Wren");
  EXPECT_EQ(scene.model.status(), "Earlier saves restored. The saves they replaced were backed up first.");
  EXPECT_EQ(scene.view.savesSection()->shownRows().size(), 1u);
}

TEST(RestoreSaves, TheButtonWaitsWhileTheGameRuns) {
  clearSupport();
  makeBackups();
  writeFile(Paths::ini(), "cd=" + makeDisc("Disc").string() + "\n");
  setenv("VERROWIN_ENGINE", (fixtures() / "engine" / "verrowin").c_str(), 1);
  Scene scene;
  scene.waitFor([&] { return scene.model.canPlay(); });
  LinkButton* restore = scene.view.savesSection()->restoreButton();
  EXPECT_TRUE(restore->isEnabled());
  {
    // Must exist before play() so that the game stays running while the button is checked.
    Hold hold("engine.play");
    scene.model.play();
    EXPECT_FALSE(restore->isEnabled());
    // Without the release, the wait below would not see the game end.
    hold.release();
    scene.waitFor([&] { return !scene.model.playing(); });
  }
  EXPECT_TRUE(restore->isEnabled());
  unsetenv("VERROWIN_ENGINE");
}

TEST(RestoreSaves, WithoutBackupsTheDialogSaysWhenTheyAreMade) {
  clearSupport();
  Scene scene;
  RestoreSavesDialog* dialog = openDialog(scene);
  ASSERT_NE(dialog, nullptr);
  // isHidden() is true only for a widget itself hidden, not for one whose window is merely
  // unshown.
  EXPECT_TRUE(dialog->list()->isHidden());
  EXPECT_FALSE(dialog->restoreButton()->isEnabled());
}

}  // namespace
}  // namespace verrowin
