// SPDX-License-Identifier: GPL-3.0-or-later
// What a keyboard user and a screen reader meet: the window's role, the
// rows' labels, the focus ring, the links' size, the menus and the keys.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QMenu>
#include <QScrollArea>
#include <QTest>
#include <QTimer>

#include "files/paths.h"
#include "shell/launcher_window.h"
#include "support/drainable_loop.h"
#include "support/files.h"
#include "support/ui_scene.h"
#include "ui/disc_section.h"
#include "ui/footer_bar.h"
#include "ui/option_sections.h"
#include "ui/saves_section.h"
#include "ui/widgets/focus_ring.h"
#include "ui/widgets/form_section.h"
#include "ui/widgets/hat_mark.h"
#include "ui/widgets/header_band.h"
#include "ui/widgets/link_button.h"
#include "ui/widgets/menu_mnemonics.h"
#include "ui/widgets/play_button.h"

namespace verrowin {
namespace {

using namespace testing;

class Access : public ::testing::Test {
 protected:
  void SetUp() override {
    clearSupport();
    window.show();
    window.activateWindow();
    // QApplication::focusWidget() is null while no window of the application is active, and the
    // tests below send keys to it.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  }

  LauncherView& view() { return *window.view(); }

  // Declared before the window, which is built on it, so that it is destroyed after the window.
  DrainableLoop loop;
  LauncherWindow window{loop};
};

TEST_F(Access, TheWindowHasTheWindowRoleAndTheLogoIsLeftOut) {
  QAccessibleInterface* top = QAccessible::queryAccessibleInterface(&window);
  ASSERT_NE(top, nullptr);
  EXPECT_EQ(top->role(), QAccessible::Window);
  EXPECT_EQ(top->text(QAccessible::Name), window.windowTitle());
  EXPECT_TRUE(window.windowTitle().endsWith("Wrenfold Overmoor"));

  // Nothing under the window stands for the logo.
  QList<QAccessibleInterface*> pending{top};
  // Walks the whole accessible tree with the list as a stack: the last node is taken off and its
  // children are put on.
  while (!pending.isEmpty()) {
    QAccessibleInterface* node = pending.takeLast();
    // An interface without an object passes, since qobject_cast of null gives null.
    EXPECT_FALSE(qobject_cast<HatMark*>(node->object())) << "the logo is in the accessible tree";
    for (int i = 0; i < node->childCount(); ++i)
      if (QAccessibleInterface* child = node->child(i)) pending << child;
  }
}

TEST_F(Access, ClickingARowsLabelTogglesItsCheckBox) {
  QCheckBox* box = view().startupSection()->switchAt(2);  // "Start in full screen"
  // The cast relies on the check box being a direct child of its FormRow; the label is then looked
  // up in that same row.
  auto* row = static_cast<FormRow*>(box->parentWidget());
  QLabel* label = row->findChild<QLabel*>();
  ASSERT_EQ(label->text(), "Start in full screen");
  QTest::mouseClick(label, Qt::LeftButton);
  EXPECT_TRUE(box->isChecked());
  EXPECT_TRUE(window.model().fullscreen());
  // The settings file already holds the new value when the click returns, with no separate save.
  EXPECT_NE(readFile(Paths::ini()).find("fullscreen=1\n"), std::string::npos);
  QTest::mouseClick(label, Qt::LeftButton);
  EXPECT_FALSE(window.model().fullscreen());
  // The rest of the row is no target.
  QTest::mouseClick(row, Qt::LeftButton, {}, QPoint(row->width() / 2, row->height() / 2));
  // The second click on the label left it off, so a click that counted here would show as true.
  EXPECT_FALSE(window.model().fullscreen());
}

TEST_F(Access, LinksAreTallTargetsThatEndWhereTheRowsDo) {
  LinkButton* link = view().savesSection()->showButton();
  EXPECT_GE(link->height(), 24);
  const FormGroup* rows = view().savesSection()->group();
  // Both ends are measured at the text, not at the widgets' edges. With a padding of 12 and a
  // margin of 4, for example, the link's right edge would have to lie 8 pixels inside the group's.
  const int rowsEnd = rows->mapTo(&window, QPoint(rows->width() - FormRow::padding, 0)).x();
  const int textEnd = link->mapTo(&window, QPoint(link->width() - LinkButton::margin, 0)).x();
  EXPECT_EQ(textEnd, rowsEnd);
}

// The highlight colour's share of the pixels just outside the widget.
int ringPixels(QWidget& window, const QWidget* widget) {
  const QImage picture = window.grab().toImage();
  // QRect's bottom() is the last line inside, so top() - 1 and bottom() + 1 are the lines that
  // touch the widget from outside.
  const QRect around(widget->mapTo(&window, QPoint()), widget->size());
  const QColor highlight = window.palette().color(QPalette::Active, QPalette::Highlight);
  // Two lines are scanned, so a widget 100 pixels wide gives 200 at most, and more than 100 means
  // that over half of them match.
  int found = 0;
  for (int x = around.left(); x <= around.right(); ++x)
    for (int y : {around.top() - 1, around.bottom() + 1}) {
      const QColor pixel = picture.pixelColor(x, y);
      // The differences of the three channels are added up, which lets slightly blended pixels
      // count: 10, 20 and 20 make 50 and match, while 20, 20 and 20 make 60 and do not.
      if (std::abs(pixel.red() - highlight.red()) + std::abs(pixel.green() - highlight.green()) +
              std::abs(pixel.blue() - highlight.blue()) <
          60)
        ++found;
    }
  return found;
}

TEST_F(Access, TheKeyboardFocusWearsARingInTheHighlightColour) {
  QCheckBox* box = view().startupSection()->switchAt(0);
  box->setFocus(Qt::MouseFocusReason);
  // Lets the focus change and its repaint take effect before the picture is taken.
  QCoreApplication::processEvents();
  EXPECT_EQ(ringPixels(window, box), 0) << "no ring before the keyboard moves the focus";

  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  QWidget* focused = QApplication::focusWidget();
  // Had Tab not moved the focus, the check below would look at the wrong control.
  ASSERT_NE(focused, box);
  QCoreApplication::processEvents();
  // Most of the ring's top and bottom lines are drawn, on any control.
  EXPECT_GT(ringPixels(window, focused), focused->width());
  EXPECT_EQ(window.findChild<FocusRing*>()->widget(), focused);
}

TEST_F(Access, TabVisitsEveryControlOnce) {
  QWidget* first = view().discSection()->discRow()->chooseButton();
  first->setFocus(Qt::TabFocusReason);
  QList<QWidget*> visited{first};
  // The tab order is a ring, so the walk ends when the focus is back on the first control. A
  // repeat before that would go round for ever, and the assertion in the loop stops it.
  for (QTest::keyClick(first, Qt::Key_Tab); QApplication::focusWidget() != first;
       QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab)) {
    ASSERT_FALSE(visited.contains(QApplication::focusWidget()));
    visited << QApplication::focusWidget();
  }
  // Choose…, seven switches, two pickers and the two links, no scroll
  // area; Play waits for a disc.
  EXPECT_EQ(visited.size(), 12);
  EXPECT_TRUE(visited.contains(view().savesSection()->restoreButton()));
  EXPECT_TRUE(visited.contains(view().savesSection()->showButton()));
  EXPECT_FALSE(visited.contains(static_cast<QWidget*>(window.formScroller())));
}

TEST_F(Access, ThePickersAreNamedByTheirRowsLabelsAndTellTheirChoice) {
  const PictureSection* picture = view().pictureSection();
  const std::pair<QComboBox*, const char*> rows[] = {{picture->scalingPicker(), "Scaling"},
                                                     {picture->barsPicker(), "Beside the picture"}};
  for (const auto& [picker, label] : rows) {
    SCOPED_TRACE(label);
    QAccessibleInterface* shown = QAccessible::queryAccessibleInterface(picker);
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->role(), QAccessible::ComboBox);
    EXPECT_EQ(shown->text(QAccessible::Name), label);
    EXPECT_EQ(shown->text(QAccessible::Value), picker->currentText());
    // Needed beside the comparison above, which two empty texts would pass as well.
    EXPECT_FALSE(shown->text(QAccessible::Value).isEmpty());
    ASSERT_EQ(shown->childCount(), 1);
    EXPECT_EQ(shown->child(0)->role(), QAccessible::List);
  }
}

TEST_F(Access, TheWindowOpensWithTheFocusOnChooseWhenItCannotPlay) {
  // Nothing here sets the focus: it is where the window put it on opening.
  EXPECT_EQ(QApplication::focusWidget(), view().discSection()->discRow()->chooseButton());
}

TEST_F(Access, EscapeClosesTheDiscMenu) {
  QPushButton* choose = view().discSection()->discRow()->chooseButton();
  // Queued before showMenu(), which blocks; the timer fires in the menu's own loop.
  QTimer::singleShot(0, choose->menu(), [menu = choose->menu()] { QTest::keyClick(menu, Qt::Key_Escape); });
  choose->showMenu();  // returns when the menu has closed
  EXPECT_FALSE(choose->menu()->isVisible());
}

TEST_F(Access, MenuEntriesHaveMnemonicsAndEscapeClosesTheChooserTheyOpen) {
  QPushButton* choose = view().discSection()->discRow()->chooseButton();
  QMenu* menu = choose->menu();
  QStringList entries;
  bool folderChooserOpened = false;
  // The texts are read with the menu open, because the "&" marks are given as it opens. The inner
  // timer is set before the key press, since that press may not return until the chooser has
  // closed.
  QTimer::singleShot(0, menu, [&] {
    for (QAction* action : menu->actions())
      if (!action->isSeparator()) entries << action->text();
    // Runs in the chooser's own loop, if "f" opened it.
    QTimer::singleShot(0, menu, [&] {
      auto* chooser = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
      if (!chooser) {
        // With no chooser open, the menu has to be closed here, or showMenu() could go on waiting.
        menu->close();
        return;
      }
      folderChooserOpened = chooser->fileMode() == QFileDialog::Directory;
      QTest::keyClick(chooser, Qt::Key_Escape);
    });
    QTest::keyClick(menu, Qt::Key_F);
  });
  choose->showMenu();

  EXPECT_EQ(entries, QStringList({"&Disc image (.iso)…", "&Folder with the disc's files…", "&Use a Build Kit Folder…",
                                  "&Copy a Report for Help"}));
  EXPECT_TRUE(folderChooserOpened);
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  // Leaving the chooser with Escape takes no disc.
  EXPECT_TRUE(window.model().discPath().empty());
}

TEST(ReturnKey, PlaysOnlyWhilePlayIsEnabledWhereverTheFocusIs) {
  clearSupport();
  writeFile(Paths::ini(), "cd=" + makeDisc("Disc").string() + "\n");
  setenv("VERROWIN_ENGINE", (fixtures() / "engine" / "verrowin").c_str(), 1);
  // Made before the scene, whose model starts the check, so that the answer is held back while the
  // first key presses are tried.
  Hold check("engine.check");
  Scene scene;
  scene.view.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&scene.view));
  QWidget* focusable[] = {scene.view.startupSection()->switchAt(0), scene.view.pictureSection()->scalingPicker(),
                          scene.view.discSection()->discRow()->chooseButton()};
  // The engine check has not answered: nothing can be played yet.
  for (QWidget* focused : focusable) {
    focused->setFocus();
    QTest::keyClick(focused, Qt::Key_Return);
  }
  EXPECT_FALSE(scene.model.playing());
  EXPECT_TRUE(callsOf("engine.play").empty());

  check.release();
  // The answer arrives through the loop, so canPlay() can turn true only while the loop is run.
  scene.waitFor([&] { return scene.model.canPlay(); });
  // Keeps the game from ending at once, so that playing() can be seen as true after the key press.
  Hold game("engine.play");
  focusable[0]->setFocus();
  QTest::keyClick(focusable[0], Qt::Key_Return);
  EXPECT_TRUE(scene.model.playing());
  game.release();
  scene.waitFor([&] { return !scene.model.playing(); });
  // One call in all: the three presses before the answer neither started a game nor were kept for
  // later.
  EXPECT_EQ(callsOf("engine.play").size(), 1u);
  // The environment belongs to the whole process, so later tests would find this engine too.
  unsetenv("VERROWIN_ENGINE");
}

struct MnemonicRow {
  QStringList texts;
  QStringList expected;
};

TEST(MenuMnemonics, TakeAFreeLetterAndKeepTheOnesNamed) {
  // In the first row "Use a Folder" takes U, so the second entry goes on to the t of "the"; its
  // lone "&" before a space stays as it is. In the second row "&Other" has claimed O beforehand,
  // so "Open" takes p, and "Ooo" has no free letter and gets none.
  const MnemonicRow rows[] = {
      // A word's first letter first, then any letter, never one taken.
      {{"Use a Folder", "Use the Disc in the Drive: A & B"}, {"&Use a Folder", "Use &the Disc in the Drive: A & B"}},
      {{"Open", "&Other", "Ooo"}, {"O&pen", "&Other", "Ooo"}},
  };
  for (const MnemonicRow& row : rows) {
    QMenu menu;
    for (const QString& text : row.texts) menu.addAction(text);
    giveMnemonicsOnOpening(&menu);
    // Emitted by hand, so that the mnemonics are given without showing the menu.
    emit menu.aboutToShow();
    QStringList texts;
    for (QAction* action : menu.actions()) texts << action->text();
    EXPECT_EQ(texts, row.expected);
  }
}

}  // namespace
}  // namespace verrowin
