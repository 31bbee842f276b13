// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>
#include <stdlib.h>

#include <QDesktopServices>
#include <QTest>
#include <QUrl>

#include "files/paths.h"
#include "platform/home.h"
#include "shell/launcher_window.h"
#include "support/files.h"
#include "support/ui_scene.h"
#include "support/url_catcher.h"
#include "support/view_probe.h"
#include "ui/disc_section.h"
#include "ui/engine_row.h"
#include "ui/file_choosers.h"
#include "ui/footer_bar.h"
#include "ui/option_sections.h"
#include "ui/saves_section.h"
#include "ui/status_line.h"
#include "ui/widgets/elided_text.h"
#include "ui/widgets/hat_mark.h"
#include "ui/widgets/header_band.h"
#include "ui/widgets/link_button.h"
#include "ui/widgets/play_button.h"
#include "ui/widgets/status_text.h"
#include "ui/widgets/symbols.h"

namespace verrowin {
namespace {

namespace fs = std::filesystem;
using namespace testing;

const QString keyHint =
    QStringLiteral(u"F8 xBR  ·  F9 screenshot  ·  F10 smoothing  ·  F11 full screen  ·  F12 scaling");

class WindowContent : public ::testing::Test {
 protected:
  // The support folder and the environment belong to the process and outlive a test, so each one
  // starts again with no settings, no saves and no engine named.
  void SetUp() override {
    clearSupport();
    unsetenv("VERROWIN_ENGINE");
  }

  // The launcher's state at start: this disc, and the stand-in engine.
  static void startWithDisc(const fs::path& disc) {
    // Must run before the Scene is built, which takes up the disc and begins checking its engine.
    writeFile(Paths::ini(), "cd=" + disc.string() + "\n");
    setenv("VERROWIN_ENGINE", (fixtures() / "engine" / "verrowin").c_str(), 1);
  }
};

TEST_F(WindowContent, HeaderBandHoldsTheLogoAndTitleLinesAtTheirPlaces) {
  Scene scene;
  // Lets pending layout work run, so that the positions read below are settled.
  QCoreApplication::processEvents();
  HeaderBand* header = scene.view.header();
  // The logo's own position is relative to its parent; mapping its origin gives view coordinates,
  // which can be compared with those of the title lines.
  const QRect logo(header->logo()->mapTo(&scene.view, QPoint()), header->logo()->size());
  const QRect lines(header->titleStack()->mapTo(&scene.view, QPoint()), header->titleStack()->size());
  EXPECT_EQ(header->geometry().topLeft(), QPoint(0, 0));
  EXPECT_EQ(header->width(), scene.view.width());
  EXPECT_EQ(logo.size(), QSize(84, 70));
  EXPECT_EQ(logo.left(), 24);
  // QRect::right() is the last column inside the rectangle, hence the + 1. With the logo at 24 and
  // 84 wide, right() is 107, so the title lines start 16 pixels after it, at 124.
  EXPECT_EQ(lines.left(), logo.right() + 1 + 16);
  // The taller of logo and title lines sets the height: lines of up to 70 pixels give a band of
  // 106.
  EXPECT_EQ(header->height(), 36 + std::max(70, lines.height()));
  // Both centred on the band's middle.
  EXPECT_EQ(logo.center().y(), header->height() / 2 - (header->height() % 2 == 0 ? 1 : 0));

  // The hairline along the bottom is darker than the gradient above it.
  const QImage band = header->grab().toImage();
  const QColor hairline = band.pixelColor(band.width() / 2, band.height() - 1);
  const QColor above = band.pixelColor(band.width() / 2, band.height() - 2);
  // Lightness runs from 0 to 255. The margin of 10 asks for a line that stands out, which the
  // gradient's own step between two rows should not pass for.
  EXPECT_LT(hairline.lightness(), above.lightness() - 10);
}

TEST_F(WindowContent, FormShowsItsFourSectionsInOrder) {
  Scene scene;
  // Every widget of the form is a section.
  QStringList headers;
  // Direct children only, since the sections have many widgets nested inside them.
  for (QWidget* child : scene.view.form()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    const auto* section = qobject_cast<FormSection*>(child);
    // An ASSERT, because the next lines dereference the section.
    ASSERT_NE(section, nullptr) << child->metaObject()->className() << " in the form";
    const auto* label = qobject_cast<QLabel*>(section->header());
    // A section's header is either a label itself or a widget that holds one, and the title is
    // read from whichever it is.
    headers << (label ? label->text() : section->header()->findChild<QLabel*>()->text());
  }
  EXPECT_EQ(headers, QStringList({"Game disc", "Starting up", "Picture", "Saved games"}));
  // On a desktop without the Finder it opens the folder in the file manager.
  EXPECT_EQ(scene.view.savesSection()->showButton()->text(), "Open Folder");
  EXPECT_EQ(scene.view.discSection()->footer(), nullptr);
  EXPECT_EQ(scene.view.startupSection()->footer(), nullptr);
  EXPECT_EQ(
      scene.view.pictureSection()->footer()->text(),
      "Smoothing melts the 256-colour speckle into washes of paint; xBR takes the stair-steps out of slanted lines.");
  EXPECT_EQ(scene.view.savesSection()->footer()->text(),
            u"Each name signed into the book has its own game. Sign in with the same name and choose “old game” to "
            u"carry on.");
}

TEST_F(WindowContent, WithoutADiscOffersTheChoiceAndNothingToPlay) {
  Scene scene;
  const DiscRow* row = scene.view.discSection()->discRow();
  const DiscShown shown = discShown(scene.view);
  EXPECT_EQ(shown.title, "No disc chosen yet");
  EXPECT_EQ(shown.detail, "Choose your own disc image (.iso) or a folder with the disc's files.");
  EXPECT_EQ(row->mark()->symbol(), Symbol::OpticalDisc);
  EXPECT_TRUE(shown.chooseEnabled);
  // With no disc there is nothing to check an engine against, so the whole row is hidden rather
  // than shown as not built.
  EXPECT_FALSE(shown.engineRow);
  EXPECT_EQ(row->chooseButton()->text(), "Choose…");
  EXPECT_EQ(row->imageAction()->text(), "Disc image (.iso)…");
  EXPECT_EQ(row->folderAction()->text(), "Folder with the disc's files…");
  EXPECT_FALSE(scene.view.footer()->playButton()->isEnabled());
  EXPECT_EQ(scene.view.footer()->playButton()->text(), "Play");
  EXPECT_EQ(statusShown(scene.view), keyHint);
  EXPECT_FALSE(fs::exists(Paths::ini())) << "showing the settings writes none";
}

TEST_F(WindowContent, ChoosersAdmitDiscImagesAndFolders) {
  // The second argument decides about zip archives: false leaves *.zip out of the filter, true
  // below adds it. The dialogs are built and read but not run, so the test does not wait for a
  // user.
  auto image = imageChooser(nullptr, false);
  EXPECT_EQ(image->fileMode(), QFileDialog::ExistingFile);
  EXPECT_EQ(image->nameFilters(), QStringList({"Disc images (*.iso *.ISO *.img *.IMG)", "All files (*)"}));
  EXPECT_EQ(image->labelText(QFileDialog::Accept), "Unpack");
  EXPECT_EQ(imageChooser(nullptr, true)->nameFilters(),
            QStringList({"Disc images (*.iso *.ISO *.img *.IMG *.zip *.ZIP)", "All files (*)"}));
  auto folder = folderChooser(nullptr);
  EXPECT_EQ(folder->fileMode(), QFileDialog::Directory);
  EXPECT_TRUE(folder->testOption(QFileDialog::ShowDirsOnly));
  EXPECT_EQ(folder->labelText(QFileDialog::Accept), "Use This Folder");
}

struct EngineCase {
  const char* name;
  int checkStatus;
  QString title;
  Symbol mark;
  bool buildShown;
  bool playEnabled;
};

TEST_F(WindowContent, EngineRowFollowsTheEngineCheck) {
  const EngineCase cases[] = {
      {"fits", 0, "Engine built for this disc", Symbol::CheckmarkCircleFill, false, true},
      // Without a kit or a source tree nothing can build it.
      {"does not fit", 1, "This disc needs its engine built", Symbol::HammerCircleFill, true, false},
  };
  for (const EngineCase& row : cases) {
    SCOPED_TRACE(row.name);
    // SetUp runs once for the whole test, not once per row, so the loop clears the previous row's
    // files itself.
    clearSupport();
    startWithDisc(makeDisc("Disc"));
    // The answer has to be there before the scene is built, since the check starts with it.
    answer("engine.check", std::to_string(row.checkStatus));
    Scene scene;
    // engineMatches() is empty until a check has ended. Waiting for any value, not for true,
    // serves both rows.
    scene.waitFor([&] { return scene.model.engineMatches().has_value(); });
    const EngineShown shown = engineShown(scene.view);
    EXPECT_EQ(shown.title, row.title);
    EXPECT_EQ(scene.view.discSection()->engineRow()->mark()->symbol(), row.mark);
    EXPECT_FALSE(shown.spinner);
    EXPECT_EQ(shown.buildShown, row.buildShown);
    // Shown and enabled are separate: the row that does not fit shows the button, yet it stays
    // disabled because there is nothing to build with.
    EXPECT_FALSE(shown.buildEnabled);
    EXPECT_EQ(scene.view.footer()->playButton()->isEnabled(), row.playEnabled);
  }
}

TEST_F(WindowContent, EngineRowTellsOfTheCheckWhileItRuns) {
  startWithDisc(makeDisc("Disc"));
  // Taken before the scene exists. Otherwise the check could end before the title of the running
  // check is read.
  Hold check("engine.check");
  Scene scene;
  EXPECT_EQ(engineShown(scene.view).title, "Checking the engine…");
  EXPECT_EQ(scene.view.discSection()->engineRow()->mark()->symbol(), Symbol::CircleDotted);
  EXPECT_FALSE(engineShown(scene.view).buildShown);
  EXPECT_FALSE(scene.view.footer()->playButton()->isEnabled());
  check.release();
  // Comparing the optional with true fails both while it is empty and when it holds false, so the
  // wait ends on a positive answer alone.
  scene.waitFor([&] { return scene.model.engineMatches() == true; });
  EXPECT_EQ(engineShown(scene.view).title, "Engine built for this disc");
}

TEST_F(WindowContent, DiscPathIsShownFromHomeAndCutInItsMiddle) {
  // The name is 120 + 1 + 120 = 241 characters: too long for two lines, but within the 255 bytes
  // common file systems allow. Different letters at its two ends tell which part was kept.
  const fs::path disc = makeDisc(std::string(120, 'n') + "-" + std::string(120, 'm'));
  startWithDisc(disc);
  Scene scene;
  const DiscShown shown = discShown(scene.view);
  EXPECT_EQ(shown.title, "Disc found");
  EXPECT_EQ(scene.view.discSection()->discRow()->mark()->symbol(), Symbol::CheckmarkCircleFill);
  EXPECT_EQ(shown.detail.toStdString(), "~/Games/" + disc.filename().string());
  EXPECT_TRUE(shown.engineRow);

  const ElidedText* detail = scene.view.discSection()->discRow()->detail();
  const QStringList lines = detail->shownLines(detail->width());
  ASSERT_EQ(lines.size(), 2);
  // The first line is an untouched beginning of the path; the cut falls in the second, which still
  // ends with the path's own end.
  EXPECT_TRUE(shown.detail.startsWith(lines[0]));
  EXPECT_TRUE(lines[1].contains(u'…'));
  EXPECT_TRUE(lines[1].endsWith("mmm"));
  // Nothing above depends on the check's outcome. The wait lets the check end before the scene is
  // destroyed.
  scene.waitFor([&] { return scene.model.engineMatches().has_value(); });
}

TEST_F(WindowContent, DiscEmptiedOutsideShowsAsNotFoundAtTheNextRefresh) {
  const fs::path disc = makeDisc("Disc");
  startWithDisc(disc);
  Scene scene;
  scene.waitFor([&] { return scene.model.engineMatches().has_value(); });
  // Takes away the game's executable but leaves the folder, which is then no longer accepted as a
  // disc.
  fs::remove(disc / "tolvane.exe");
  scene.view.refresh();
  const DiscShown shown = discShown(scene.view);
  EXPECT_EQ(shown.title, "No disc chosen yet");
  // The setting still names the folder, so its path stays as the detail while the title falls
  // back.
  EXPECT_EQ(shown.detail, "~/Games/Disc");
  EXPECT_FALSE(shown.engineRow);
  EXPECT_FALSE(scene.view.footer()->playButton()->isEnabled());
}

TEST_F(WindowContent, PlayStartsTheGameOnReturnAndShowsItRunning) {
  startWithDisc(makeDisc("Disc"));
  Scene scene;
  scene.waitFor([&] { return scene.model.canPlay(); });
  PlayButton* play = scene.view.footer()->playButton();
  EXPECT_TRUE(play->isEnabled());

  // Taken before the key press, so that the game is still running during the checks that follow.
  Hold game("engine.play");
  scene.view.activateWindow();
  // The key goes to the view, not to the button, so this also covers the way Return reaches Play
  // from elsewhere in the window.
  QTest::keyClick(&scene.view, Qt::Key_Return);
  // Read without draining the loop: the model must count as playing as soon as the key has been
  // handled.
  ASSERT_TRUE(scene.model.playing());
  EXPECT_EQ(play->text(), "Playing");
  EXPECT_FALSE(play->isEnabled());
  EXPECT_FALSE(discShown(scene.view).chooseEnabled);
  EXPECT_EQ(statusShown(scene.view), "Playing…");
  // Options stay open while the game runs.
  EXPECT_TRUE(scene.view.startupSection()->switchAt(0)->isEnabled());
  EXPECT_TRUE(scene.view.pictureSection()->scalingPicker()->isEnabled());
  // Return does nothing while the button is disabled.
  QTest::keyClick(&scene.view, Qt::Key_Return);

  game.release();
  scene.waitFor([&] { return !scene.model.playing(); });
  // Return was pressed twice, but one call is recorded, because the second press met a disabled
  // button.
  EXPECT_EQ(callsOf("engine.play").size(), 1u);
  EXPECT_EQ(play->text(), "Play");
  EXPECT_TRUE(play->isEnabled());
  EXPECT_EQ(statusShown(scene.view), keyHint);
}

TEST_F(WindowContent, UnpackingSpinsAndClosesTheChoiceWithItsStatusCutAtTwoLines) {
  // 240 letters and the extension make 244 characters, a valid file name that cannot fit in two
  // lines.
  const fs::path image = home() / (std::string(240, 'x') + ".iso");
  writeFile(image, "not an image");
  Scene scene;
  Hold unpack("tools.bsdtar");
  scene.model.useImage(image);
  DiscShown shown = discShown(scene.view);
  EXPECT_TRUE(shown.spinner);
  EXPECT_FALSE(shown.chooseEnabled);
  EXPECT_TRUE(scene.view.startupSection()->switchAt(0)->isEnabled());

  const StatusText* status = scene.view.footer()->statusLine()->text();
  EXPECT_EQ(status->fullText().toStdString(), "Unpacking " + image.filename().string() + "…");
  const QStringList lines = status->shownLines();
  ASSERT_EQ(lines.size(), 2);
  EXPECT_TRUE(lines[1].endsWith(u'…'));
  // Fewer characters than the full text shows that the status was really cut and not just wrapped.
  EXPECT_LT(lines.join("").size(), status->fullText().size());
  QCoreApplication::processEvents();  // the layout gives it its second line
  EXPECT_EQ(status->height(), status->heightForWidth(status->width()));

  unpack.release();
  // The choice has to open again however the unpack ended, so its outcome is not asserted.
  scene.waitFor([&] { return !scene.model.busy(); });
  shown = discShown(scene.view);
  EXPECT_FALSE(shown.spinner);
  EXPECT_TRUE(shown.chooseEnabled);
}

TEST_F(WindowContent, OptionsWriteTheSettingsFileAtOnce) {
  Scene scene;
  scene.view.startupSection()->switchAt(2)->click();  // "Start in full screen"
  // The file is read right after the click with no turn of the loop between, so the write has to
  // happen within the click. The line end in the searched text keeps a longer value from matching.
  EXPECT_NE(readFile(Paths::ini()).find("fullscreen=1\n"), std::string::npos);
  EXPECT_TRUE(scene.model.fullscreen());

  QComboBox* bars = scene.view.pictureSection()->barsPicker();
  // A key press changes the picker the way a user does, so the change takes the path that is meant
  // to write the file.
  QTest::keyClick(bars, Qt::Key_Down);
  EXPECT_EQ(bars->currentText(), "Black");
  EXPECT_NE(readFile(Paths::ini()).find("bars=black\n"), std::string::npos);

  QComboBox* scaling = scene.view.pictureSection()->scalingPicker();
  QStringList labels;
  for (int i = 0; i < scaling->count(); ++i) labels << scaling->itemText(i);
  EXPECT_EQ(labels, QStringList({"Smooth", "Sharp", "CRT monitor", "Blocky pixels", "Whole multiples only"}));
  // End picks the last label, "Whole multiples only", which is stored as scale=integer. This ties
  // the order of the labels to the stored values.
  QTest::keyClick(scaling, Qt::Key_End);
  EXPECT_NE(readFile(Paths::ini()).find("scale=integer\n"), std::string::npos);
}

TEST_F(WindowContent, ControlsFollowTheModelWithoutWritingBack) {
  const std::string file = "skip_intro=0\nfullscreen=1\nscale=nearest\nbars=black\n";
  // An empty file at the start means that the values expected below can come only from the reload.
  writeFile(Paths::ini(), "");
  Scene scene;
  writeFile(Paths::ini(), file + "skip_intro=1\n");
  scene.model.reload();
  EXPECT_EQ(scene.view.pictureSection()->scalingPicker()->currentText(), "Blocky pixels");
  EXPECT_EQ(scene.view.pictureSection()->barsPicker()->currentText(), "Black");
  EXPECT_TRUE(scene.view.startupSection()->switchAt(2)->isChecked());
  EXPECT_FALSE(scene.view.startupSection()->switchAt(0)->isChecked()) << "skip_intro is not read again";
  // The whole file is compared. skip_intro stands in it twice, so even a write that merely merged
  // or reordered lines would show.
  EXPECT_EQ(readFile(Paths::ini()), file + "skip_intro=1\n");
}

TEST_F(WindowContent, SavesAreListedNewestFirst) {
  {
    // The inner scope ends this scene before any save is written; the second scene then finds the
    // saves as it is built.
    Scene scene;
    const SavesSection* saves = scene.view.savesSection();
    EXPECT_TRUE(shownIn(saves->emptyText(), scene.view));
    EXPECT_EQ(saves->emptyText()->text(), "None yet. In the game, MENU then QUIT saves.");
    EXPECT_TRUE(saves->shownRows().empty());
  }
  const auto now = std::chrono::system_clock::now();
  // The older save has the lower slot, so a list sorted by slot would come out the other way
  // round.
  writeSave(2, "Older", now - std::chrono::hours(30));
  writeSave(5, "Newer", now - std::chrono::hours(2));
  Scene scene;
  const SavesSection* saves = scene.view.savesSection();
  EXPECT_FALSE(shownIn(saves->emptyText(), scene.view));
  const auto rows = saves->shownRows();
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].first, "Newer");
  EXPECT_EQ(rows[1].first, "Older");
  EXPECT_FALSE(rows[0].second.isEmpty());
  // The two times lie 28 hours apart and so fall on different days; their texts differ even if
  // they name just the day.
  EXPECT_NE(rows[0].second, rows[1].second);
}

TEST_F(WindowContent, TheWindowGrowsWithTheSavesAndNeverScrolls) {
  // Opens a fresh window on the given number of saves and returns its height with that of the
  // section's first row. The real window is needed here, because a Scene holds the content without
  // it.
  auto heightWith = [](int saves) {
    clearSupport();
    writeSaves(saves);
    DrainableLoop loop;
    LauncherWindow window(loop);
    window.show();
    QCoreApplication::processEvents();
    const SavesSection* section = window.view()->savesSection();
    EXPECT_EQ(section->shownRows().size(), static_cast<std::size_t>(saves));
    // Every row of the form lies within the window, in full.
    for (int row = 0; row < section->group()->rowCount(); ++row) {
      const QWidget* shown = section->group()->row(row);
      if (shown->isHidden()) continue;
      // The mapped point lies one pixel below the row's last line, so a value equal to the
      // window's height still means the row fits.
      EXPECT_LE(shown->mapTo(&window, QPoint(0, shown->height())).y(), window.height());
    }
    return std::pair(window.height(), section->group()->row(0)->height());
  };
  const auto [empty, rowHeight] = heightWith(0);
  // Ten rows where there was the one saying there are none.
  EXPECT_EQ(heightWith(10).first, empty + 9 * rowHeight);
}

TEST_F(WindowContent, OpenFolderOpensTheSavesFolderAndSaysNothing) {
  UrlCatcher catcher;
  // Takes over file URLs from the desktop. The slot runs within the click, so the list can be read
  // straight after it.
  QDesktopServices::setUrlHandler("file", &catcher, "open");
  Scene scene;
  scene.view.savesSection()->showButton()->click();
  // Comes before the ASSERT, which could leave the test early: the handler must not stay
  // registered for a catcher that is a local object.
  QDesktopServices::unsetUrlHandler("file");
  ASSERT_EQ(catcher.opened.size(), 1);
  EXPECT_EQ(catcher.opened[0].toLocalFile().toStdString(), Paths::saves().string());
  EXPECT_EQ(statusShown(scene.view), keyHint);
}

// The offscreen platform, as a desktop without xdg-open, has no program
// that opens a folder.
TEST_F(WindowContent, OpenFolderWhereTheDesktopCannotSaysSoAndShowsTheFolder) {
  Scene scene;
  scene.view.savesSection()->showButton()->click();
  // The message gives the path with the home folder shortened to a tilde, so the expected text is
  // built the same way.
  const QString folder = QString::fromStdString(abbreviatingWithTilde(Paths::saves().string()));
  EXPECT_EQ(statusShown(scene.view), "The desktop could not open " + folder + ".");
  const StatusText* text = scene.view.footer()->statusLine()->text();
  // The user now has to go to the folder by hand, so its path can be selected and copied.
  EXPECT_TRUE(text->textInteractionFlags().testFlag(Qt::TextSelectableByMouse));
  EXPECT_FALSE(scene.view.footer()->statusLine()->openLogButton()->isVisible());
}

}  // namespace
}  // namespace verrowin
