// SPDX-License-Identifier: GPL-3.0-or-later
// Every way a disc comes in besides the menu's two panels: the panels'
// start folder and message, Ctrl+O, the mounted discs and the kit folder
// in the menu, and a drop anywhere on the window.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <QApplication>
#include <QDropEvent>
#include <QLabel>
#include <QMimeData>
#include <QTest>
#include <QTimer>
#include <QUrl>

#include "files/launcher_state.h"
#include "files/paths.h"
#include "shell/disc_drop.h"
#include "shell/launcher_window.h"
#include "support/files.h"
#include "support/temp_folder.h"
#include "support/ui_scene.h"
#include "support/view_probe.h"
#include "ui/disc_section.h"
#include "ui/engine_row.h"
#include "ui/file_choosers.h"
#include "ui/footer_bar.h"
#include "ui/widgets/play_button.h"

namespace verrowin {
namespace {

namespace fs = std::filesystem;
using namespace testing;

// Brings discs and kit folders in through panels, the disc menu, a shortcut and drops, and checks
// the path, status and remembered folder that result. A modal panel blocks the code that opens it,
// so onModalPanel() queues what to do in it and is called first. The base fixture clears the
// settings and the remembered state before each test; the one for drops then makes a window, to
// which Drag sends hand-made events. Results of checks and searches reach the model through the
// loop, so tests wait for them by running it.
QString qPath(const fs::path& path) { return QString::fromStdString(path.string()); }

// Runs `act` on the modal panel as soon as the panel runs.
void onModalPanel(const std::function<void(QFileDialog*)>& act) {
  // The timer fires in the panel's own loop, after this function has returned. That is why act is
  // captured by copy, and why whatever it refers to must live until the panel has closed.
  QTimer::singleShot(0, [act] {
    auto* panel = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    // Leaves only this lambda: the failure is recorded, and the test itself runs on.
    ASSERT_NE(panel, nullptr) << "no panel open";
    act(panel);
  });
}

class DiscChoice : public ::testing::Test {
 protected:
  void SetUp() override {
    clearSupport();
    // Otherwise a folder remembered by one test would be where the next test's panels open.
    removeTree(launcherStateFile().parent_path());
  }
};

TEST_F(DiscChoice, PanelsOpenInTheFolderLastUsedElseAtHome) {
  const fs::path last = home() / "Disc Images";
  fs::create_directories(last);
  struct Row {
    const char* name;
    std::optional<fs::path> remembered;
    fs::path start;
  };
  // The order matters: nothing is forgotten between rows, so the row with nothing remembered has
  // to come first. "Gone" is never created, which makes it a removed folder.
  const Row rows[] = {
      {"nothing remembered", std::nullopt, home()},
      {"the folder last used", last, last},
      {"a folder since removed", home() / "Gone", home()},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    if (row.remembered) {
      // The result is false on success.
      ASSERT_FALSE(remember(Remembered::LastFolder, *row.remembered));
    }
    // A new panel is made for each row, since the start folder is read when the panel is made.
    EXPECT_EQ(imageChooser(nullptr, false)->directory().absolutePath(), qPath(row.start));
    EXPECT_EQ(folderChooser(nullptr)->directory().absolutePath(), qPath(row.start));
  }
}

TEST_F(DiscChoice, PanelsShowTheirMessageInsideAndAllFilesBesideTheImages) {
  auto image = imageChooser(nullptr, false);
  EXPECT_EQ(image->nameFilters(), QStringList({"Disc images (*.iso *.ISO *.img *.IMG)", "All files (*)"}));
  EXPECT_EQ(image->windowTitle(), "Choose a Disc Image");
  struct Row {
    std::unique_ptr<QFileDialog> panel;
    QString message;
  };
  Row rows[] = {
      {imageChooser(nullptr, false),
       "Choose your own disc image of the game. It is unpacked into the app's folder; the image is not changed."},
      {folderChooser(nullptr), "Choose the folder that holds the disc's files (it contains TOLVANE.EXE)."},
      {kitFolderChooser(nullptr),
       "Choose the build kit's folder: it holds kit.json, python/bin/python3 and verrowin_kit.py."},
  };
  for (Row& row : rows) {
    SCOPED_TRACE(row.message.toStdString());
    row.panel->show();
    QLabel* shown = nullptr;
    // The label is found by its text alone, among all the labels the panel has.
    for (QLabel* label : row.panel->findChildren<QLabel*>())
      if (label->text() == row.message) shown = label;
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(shown->isVisible());
    EXPECT_TRUE(shown->wordWrap());
    // With the message inside the panel, the title stays short.
    EXPECT_LT(row.panel->windowTitle().size(), 30);
    // Across the top of the panel, above its own rows.
    EXPECT_LE(shown->geometry().bottom(), row.panel->findChild<QWidget*>("lookInCombo")->geometry().top());
  }
}

// Qt's own panel sees only the sandbox's files: there the desktop's panel
// is asked for, and it shows no widget of ours, so the message is its title.
TEST_F(DiscChoice, InASandboxPanelsAreTheDesktopsWithTheirMessageForTitle) {
  struct Row {
    std::unique_ptr<QFileDialog> panel;
    QString message;
  };
  // The second argument of imageChooser() adds .zip to the filters and the third says that this is
  // a sandbox; the two folder choosers take only the sandbox flag.
  Row rows[] = {
      {imageChooser(nullptr, true, true),
       "Choose your own disc image of the game. It is unpacked into the app's folder; the image is not changed."},
      {folderChooser(nullptr, true), "Choose the folder that holds the disc's files (it contains TOLVANE.EXE)."},
      {kitFolderChooser(nullptr, true),
       "Choose the build kit's folder: it holds kit.json, python/bin/python3 and verrowin_kit.py."},
  };
  for (Row& row : rows) {
    SCOPED_TRACE(row.message.toStdString());
    EXPECT_FALSE(row.panel->testOption(QFileDialog::DontUseNativeDialog));
    EXPECT_EQ(row.panel->windowTitle(), row.message);
    for (const QLabel* label : row.panel->findChildren<QLabel*>()) EXPECT_NE(label->text(), row.message);
  }
  EXPECT_EQ(rows[0].panel->nameFilters(),
            QStringList({"Disc images (*.iso *.ISO *.img *.IMG *.zip *.ZIP)", "All files (*)"}));
  // The opposite case: outside a sandbox Qt's own panel is used, as the message inside it
  // requires.
  EXPECT_TRUE(imageChooser(nullptr, false, false)->testOption(QFileDialog::DontUseNativeDialog));
}

TEST_F(DiscChoice, ThePanelRemembersTheFolderItEndedIn) {
  const fs::path folder = home() / "Downloads";
  writeFile(folder / "Disc.iso", "bytes");
  auto panel = imageChooser(nullptr, false);
  onModalPanel([&](QFileDialog* open) {
    open->setDirectory(qPath(folder));
    open->selectFile(qPath(folder / "Disc.iso"));
    // accept() is protected in QFileDialog but public in QDialog. It is virtual, so the call
    // through the base still runs the file dialog's own.
    static_cast<QDialog*>(open)->accept();
  });
  // Runs the panel, and returns once the queued step has accepted it.
  EXPECT_EQ(choose(*panel), folder / "Disc.iso");
  // The folder is remembered, not the file chosen in it.
  EXPECT_EQ(remembered(Remembered::LastFolder), folder);
  EXPECT_EQ(imageChooser(nullptr, false)->directory().absolutePath(), qPath(folder));
}

TEST_F(DiscChoice, CtrlOOpensTheImagePanel) {
  Scene scene;
  scene.view.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&scene.view));
  QString opened;
  onModalPanel([&](QFileDialog* panel) {
    // Noted while the panel is open, as it has closed by the time the text is compared.
    opened = panel->windowTitle();
    panel->reject();
  });
  QTest::keyClick(&scene.view, Qt::Key_O, Qt::ControlModifier);
  EXPECT_EQ(opened, "Choose a Disc Image");
  EXPECT_EQ(scene.view.discSection()->discRow()->imageAction()->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_O));
}

TEST_F(DiscChoice, TheMenuOffersEachMountedDiscWhenItOpens) {
  const fs::path disc = makeDisc("R&D <b>1");
  const fs::path table = home() / "mountinfo";
  // Written in the format of Linux's mountinfo, where a space in a path stands as \040, so the
  // second line names the folder "R&D <b>1". The first line is an ordinary disk, which must not be
  // offered.
  writeFile(table, "22 1 8:1 / / rw - ext4 /dev/sda1 rw\n40 22 11:0 / " + disc.parent_path().string() +
                       "/R&D\\040<b>1 ro - iso9660 /dev/sr0 ro\n");
  SystemTools tools = recordingTools();
  tools.mountTable = table;
  // Loop, model and view each build on the one before, and are destroyed in the reverse order.
  DrainableLoop loop;
  LauncherModel model(loop, tools);
  LauncherView view(model);
  view.show();
  DiscRow* row = view.discSection()->discRow();
  EXPECT_TRUE(row->driveActions().isEmpty()) << "not looked for before the menu opens";

  QMenu* menu = row->chooseButton()->menu();
  // popup() returns at once, unlike showMenu(), so the test can run the loop while the menu is
  // open.
  menu->popup(view.mapToGlobal(QPoint()));
  // Opening the menu starts the search, and its result comes in through the loop.
  ASSERT_TRUE(loop.runUntil([&] { return !model.mountedDiscs().empty(); }));
  ASSERT_EQ(row->driveActions().size(), 1);
  QAction* drive = row->driveActions().first();
  // Its "&" is shown, not taken for a mnemonic.
  EXPECT_EQ(drive->text(), "Use the Disc in the Drive: R&&D <b>1");
  EXPECT_TRUE(menu->actions().contains(drive));
  menu->hide();
  drive->trigger();
  // The path is the real one, with the \040 turned back into a space.
  EXPECT_EQ(model.discPath(), disc.string());
  loop.drain();

  // Taken out of the drive: gone at the next opening.
  writeFile(table, "22 1 8:1 / / rw - ext4 /dev/sda1 rw\n");
  menu->popup(view.mapToGlobal(QPoint()));
  ASSERT_TRUE(loop.runUntil([&] { return model.mountedDiscs().empty(); }));
  // The menu's entries are already up to date when the model's list is.
  EXPECT_TRUE(row->driveActions().isEmpty());
  menu->hide();
}

TEST_F(DiscChoice, WithoutAKitTheMenuOffersAKitFolderAndRemembersIt) {
  Scene scene;
  QAction* kit = scene.view.discSection()->discRow()->kitFolderAction();
  ASSERT_NE(kit, nullptr);
  EXPECT_EQ(kit->text(), "Use a Build Kit Folder…");
  const fs::path folder = home() / "kit";
  // These are the three files that the kit chooser's message names, with the interpreter written
  // as an executable.
  writeFile(folder / "kit.json", "{}");
  writeFile(folder / "verrowin_kit.py", "");
  writeExecutable(folder / "python/bin/python3", "#!/bin/sh\n");
  onModalPanel([&](QFileDialog* panel) {
    EXPECT_EQ(panel->windowTitle(), "Choose a Build Kit Folder");
    // The panel stands in the parent and selects the kit folder there, so that the selection is
    // what gets chosen.
    panel->setDirectory(qPath(home()));
    panel->selectFile(qPath(folder));
    static_cast<QDialog*>(panel)->accept();
  });
  kit->trigger();
  // Both the status and the remembered folder are set by the time trigger() returns.
  EXPECT_EQ(scene.model.status(), "Build kit folder set.");
  EXPECT_EQ(remembered(Remembered::KitFolder), folder);
}

// Seen: after a restart without a kit, a disabled Build with no reason at
// all, and a kit chosen that waited for the next start.
TEST_F(DiscChoice, WithoutAKitTheEngineRowSaysWhatOneIsAndAKitChosenTakesOverAtOnce) {
  writeFile(Paths::ini(), "cd=" + makeDisc("Disc").string() + "\n");
  setenv("VERROWIN_ENGINE", (fixtures() / "engine" / "verrowin").c_str(), 1);
  // With status 1 the check does give an answer, but one that leaves Play off until an engine is
  // built.
  answer("engine.check", "1");
  Scene scene;
  // Waits for an answer of either kind; until then engineMatches() is empty.
  scene.waitFor([&] { return scene.model.engineMatches().has_value(); });
  const EngineRow* row = scene.view.discSection()->engineRow();
  const DiscRow* disc = scene.view.discSection()->discRow();
  // Expected twice: as the row's visible text, and as the description of the disabled Build
  // button, so that a screen reader gets the reason as well.
  const QString guidance = QStringLiteral(
      "No build kit was found. A build kit translates the game's program for this computer: a folder holding "
      "kit.json, python/ and verrowin_kit.py that a packager puts in the launcher's resources folder, or that you "
      "choose here.");
  EXPECT_EQ(row->detail()->text(), guidance);
  EXPECT_TRUE(row->detail()->wordWrap()) << "wrapped in full, never cut";
  EXPECT_TRUE(shownIn(row->kitFolderButton(), scene.view));
  EXPECT_EQ(row->kitFolderButton()->text(), "Choose Build Kit Folder…");
  ASSERT_TRUE(shownIn(row->buildButton(), scene.view));
  // Shown but disabled, as there is no kit to build with.
  EXPECT_FALSE(row->buildButton()->isEnabled());
  EXPECT_EQ(row->buildButton()->accessibleDescription(), guidance);
  EXPECT_EQ(scene.view.footer()->playReason()->text(), "Build the engine first.");
  EXPECT_TRUE(shownIn(scene.view.footer()->playReason(), scene.view));
  EXPECT_EQ(scene.view.footer()->playButton()->accessibleDescription(), "Build the engine first.");
  // Without a kit only .iso is offered; once one is chosen, the same entry names .zip too.
  EXPECT_EQ(disc->imageAction()->text(), "Disc image (.iso)…");

  // Set before the kit is chosen, since choosing it leads to the kit's own check.
  answer("kit.check", "1");
  onModalPanel([&](QFileDialog* panel) {
    EXPECT_EQ(panel->windowTitle(), "Choose a Build Kit Folder");
    panel->setDirectory(qPath(fixtures()));
    panel->selectFile(qPath(fixtures() / "kit"));
    static_cast<QDialog*>(panel)->accept();
  });
  row->kitFolderButton()->click();
  // Compared without running the loop: the new kit is in place when the click returns.
  EXPECT_EQ(scene.model.kit(), fixtures() / "kit");
  // Both halves are needed: engineMatches() alone could still hold the answer from before the kit
  // was chosen.
  scene.waitFor([&] { return !callsOf("kit.check").empty() && scene.model.engineMatches().has_value(); });
  EXPECT_FALSE(shownIn(row->kitFolderButton(), scene.view));
  EXPECT_TRUE(row->buildButton()->isEnabled());
  EXPECT_EQ(row->buildButton()->accessibleDescription(), "");
  EXPECT_EQ(row->detail()->text(), "The game's program is translated to native code from your disc, on this computer.");
  EXPECT_EQ(disc->imageAction()->text(), "Disc image (.iso or .zip)…");
  // The menu's own entry for a kit folder goes too, along with the row's button.
  EXPECT_FALSE(disc->kitFolderAction()->isVisible());
  unsetenv("VERROWIN_ENGINE");
}

// A drag as a file manager starts it, delivered to the window.
struct Drag {
  explicit Drag(const QList<QUrl>& urls) { data.setUrls(urls); }
  explicit Drag(const QString& text) { data.setText(text); }
  bool enter(QWidget* window) {
    QDragEnterEvent event(QPoint(100, 100), Qt::CopyAction | Qt::MoveAction | Qt::LinkAction, &data, Qt::LeftButton,
                          Qt::NoModifier);
    // sendEvent() delivers before it returns, so the event can live on the stack and its accepted
    // flag can be read right after.
    QApplication::sendEvent(window, &event);
    return event.isAccepted();
  }
  bool drop(QWidget* window) {
    QDropEvent event(QPointF(100, 100), Qt::CopyAction | Qt::MoveAction | Qt::LinkAction, &data, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(window, &event);
    return event.isAccepted();
  }
  // The events hold only a pointer to it, so the Drag must outlive each event it sends.
  QMimeData data;
};

class DiscDropped : public DiscChoice {
 protected:
  // Made after the support folder is cleared: the model reads the settings.
  void SetUp() override {
    DiscChoice::SetUp();
    made = std::make_unique<LauncherWindow>(loop);
    made->show();
  }
  // Runs while the window still exists, so that late results find their model alive.
  void TearDown() override { loop.drain(); }
  LauncherWindow& window() const { return *made; }
  bool highlighted() const { return window().discDrop()->highlight()->isVisible(); }

  // Declared before the window, so that it is destroyed after it.
  DrainableLoop loop;
  std::unique_ptr<LauncherWindow> made;
};

TEST_F(DiscDropped, AFolderIsTakenInAndTheWindowLightsUpWhileItHovers) {
  const fs::path disc = makeDisc("Dropped");
  Drag drag({QUrl::fromLocalFile(qPath(disc))});
  EXPECT_TRUE(drag.enter(&window()));
  EXPECT_TRUE(highlighted());
  // The highlight covers the whole window, as a drop is taken anywhere on it.
  EXPECT_EQ(window().discDrop()->highlight()->geometry(), window().rect());
  QDragLeaveEvent leave;
  QApplication::sendEvent(&window(), &leave);
  EXPECT_FALSE(highlighted());

  // The leave event ended the first drag, so the drop needs a new enter before it.
  EXPECT_TRUE(drag.enter(&window()));
  EXPECT_TRUE(drag.drop(&window()));
  EXPECT_FALSE(highlighted());
  EXPECT_EQ(window().model().discPath(), disc.string());
}

TEST_F(DiscDropped, AnythingButOneFileOrFolderIsRefusedWithAStatus) {
  const fs::path notes = home() / "notes.txt";
  writeFile(notes, "text");
  struct Row {
    const char* name;
    Drag drag;
    const char* status;
  };
  // QMimeData cannot be copied, so each Drag is built in place in its row. The first three rows
  // fail on not being one local file or folder; the last is one file but of the wrong kind, so its
  // status names it.
  Row rows[] = {
      {"text", Drag(QStringLiteral("TOLVANE.EXE")),
       "Only one disc image or one folder with the disc's files can be dropped here."},
      {"two files", Drag({QUrl::fromLocalFile(qPath(notes)), QUrl::fromLocalFile(qPath(makeDisc("Two")))}),
       "Only one disc image or one folder with the disc's files can be dropped here."},
      {"a web address", Drag({QUrl(QStringLiteral("https://example.org/disc.iso"))}),
       "Only one disc image or one folder with the disc's files can be dropped here."},
      {"another kind of file", Drag({QUrl::fromLocalFile(qPath(notes))}),
       "Cannot use notes.txt: only a disc image (.iso or .img) or a folder with the disc's files will do."},
  };
  for (Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_TRUE(row.drag.enter(&window())) << "accepted, so the drop can say why not";
    EXPECT_TRUE(row.drag.drop(&window()));
    EXPECT_EQ(window().model().status(), row.status);
    EXPECT_EQ(window().model().statusMessage().kind, StatusKind::Failure);
    // A refused drop leaves the model without a disc.
    EXPECT_EQ(window().model().discPath(), "");
  }
}

TEST_F(DiscDropped, NothingIsTakenInWhileAnImageUnpacks) {
  const fs::path image = home() / "Disc.iso";
  writeFile(image, "not really an image");
  Drag imageDrag({QUrl::fromLocalFile(qPath(image))});
  ASSERT_TRUE(imageDrag.enter(&window()));
  // The drop returns with the unpacking only begun; the loop is not run until drain(), so the
  // model stays busy for all the checks between.
  ASSERT_TRUE(imageDrag.drop(&window()));
  ASSERT_TRUE(window().model().busy()) << "unpacking, until the loop hands back the result";

  Drag folderDrag({QUrl::fromLocalFile(qPath(makeDisc("Later")))});
  // Refused already on entering, unlike the wrong kinds of data, which are let in to get a status.
  // Here the status has to go on telling of the unpacking.
  EXPECT_FALSE(folderDrag.enter(&window()));
  EXPECT_FALSE(highlighted());
  EXPECT_FALSE(folderDrag.drop(&window()));
  EXPECT_EQ(window().model().status(), "Unpacking Disc.iso\u2026");
  loop.drain();
  // The bytes are no real image, so the unpacking yields no disc, and the folder dropped meanwhile
  // is not taken in afterwards either.
  EXPECT_EQ(window().model().discPath(), "");
}

}  // namespace
}  // namespace verrowin
