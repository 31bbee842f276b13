// SPDX-License-Identifier: GPL-3.0-or-later
// The long steps in the window: the unpack's and the build's progress,
// their Cancel button, and how the status line shows a failure.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QCoreApplication>
#include <QProgressBar>
#include <QRegularExpression>
#include <QTextDocument>
#include <optional>

#include "files/paths.h"
#include "support/disc_images.h"
#include "support/fed_image.h"
#include "support/files.h"
#include "support/temp_folder.h"
#include "support/ui_scene.h"
#include "support/view_probe.h"
#include "ui/disc_section.h"
#include "ui/footer_bar.h"
#include "ui/status_line.h"
#include "ui/widgets/cancel_button.h"
#include "ui/widgets/link_button.h"
#include "ui/widgets/progress_texts.h"
#include "ui/widgets/spinner.h"
#include "ui/widgets/status_text.h"
#include "ui/widgets/symbols.h"
#include "ui/widgets/text_styles.h"
#include "ui/work_progress_view.h"

namespace verrowin {
namespace {

namespace fs = std::filesystem;
using namespace testing;
using std::chrono::seconds;

// Tests the long steps from the inside out: tables for the functions that word the progress, then
// the row that shows it, then whole unpacks in a scene, and last the status line. One fixture
// holds a recording bsdtar before any byte is measured, the other feeds a real one half an image
// and so stops it midway. Both wait until the model is no longer busy before their scene goes
// away.
struct UnpackedRow {
  std::uint64_t done, total;
  const char* text;
  int permille;
};

TEST(ProgressTexts, UnpackedBytesInTheTotalsUnit) {
  // The total chooses the unit and the decimals for both figures, so 0 reads "0 MB" beside 683 MB,
  // while 5.0 MB gets a decimal. Shares are cut, not rounded: 312.4 of 683 is 45.74 %, giving 45 %
  // and 457 permille.
  const UnpackedRow rows[] = {
      {0, 683'000'000, "0 MB of 683 MB  ·  0 %", 0},
      {312'400'000, 683'000'000, "312 MB of 683 MB  ·  45 %", 457},
      {1'234'000'000, 4'100'000'000, "1.2 GB of 4.1 GB  ·  30 %", 300},
      {2'500'000, 5'000'000, "2.5 MB of 5.0 MB  ·  50 %", 500},
      // The files' blocks may outgrow the listing's sizes: never past the whole.
      {700'000'000, 683'000'000, "683 MB of 683 MB  ·  100 %", 1000},
  };
  for (const UnpackedRow& row : rows) {
    SCOPED_TRACE(row.text);
    EXPECT_EQ(unpackedText(row.done, row.total), QString::fromUtf8(row.text));
    EXPECT_EQ(unpackedPermille(row.done, row.total), row.permille);
  }
}

struct PaceRow {
  std::uint64_t done, total;
  std::chrono::milliseconds elapsed;
  const char* text;  // none: not yet told
};

TEST(ProgressTexts, AnUnpacksRateAndTimeLeftOnceTheyCanBeTold) {
  using std::chrono::milliseconds;
  // Rate and time left need both 3 s and 2 % done. 14 MB of 683 is 2.05 %; in 3 s that is 4.7
  // MB/s, and the other 669 MB take about 143 s, told as 2 min. At 24 MB/s the remaining 443 MB
  // take 18.5 s, told as 20 s. 3 GB in 2.5 s is far past 2 % but still too early.
  const PaceRow rows[] = {
      {300'000'000, 683'000'000, milliseconds(2999), nullptr},  // under 3 s
      {13'000'000, 683'000'000, milliseconds(9000), nullptr},   // under 2 %
      {0, 683'000'000, milliseconds(9000), nullptr},
      {14'000'000, 683'000'000, milliseconds(3000), "4.7 MB/s  ·  about 2 min left"},
      {240'000'000, 683'000'000, milliseconds(10'000), "24 MB/s  ·  about 20 s left"},
      {600'000'000, 683'000'000, milliseconds(10'000), "60 MB/s  ·  a few seconds left"},
      {3'000'000'000, 4'100'000'000, milliseconds(2500), nullptr},
      {3'000'000'000, 4'100'000'000, milliseconds(3000), "1.0 GB/s  ·  a few seconds left"},
  };
  for (const PaceRow& row : rows) {
    SCOPED_TRACE(row.text ? row.text : "none");
    const std::optional<QString> pace = unpackPaceText(row.done, row.total, row.elapsed);
    // A null text stands for no value at all. fromUtf8 would turn it into an empty string, which
    // is not the same as an empty optional.
    if (!row.text) {
      EXPECT_EQ(pace, std::nullopt);
      continue;
    }
    EXPECT_EQ(pace, QString::fromUtf8(row.text));
  }
}

TEST(UnpackProgressRow, ShowsTheBytesThePaceAndThenTheFinishingStep) {
  UnpackProgress shown;
  WorkProgress progress;
  progress.bytesDone = 240'000'000;
  progress.bytesTotal = 683'000'000;
  progress.elapsed = std::chrono::seconds(10);
  shown.showProgress(progress);
  EXPECT_EQ(shown.text(), QStringLiteral(u"240 MB of 683 MB  ·  35 %  ·  24 MB/s  ·  about 20 s left"));
  // The bar counts in permille, finer than the text: 240 of 683 is 351 permille and reads as 35 %.
  EXPECT_EQ(shown.bar()->value(), 351);
  EXPECT_EQ(shown.bar()->accessibleDescription(), shown.text());
  // Seen: sitting at 96 % for seconds while the disc was checked.
  WorkProgress finishing;
  // This progress carries no byte counts, so the row has to drop the earlier figures and not keep
  // showing them.
  finishing.finishing = true;
  shown.showProgress(finishing);
  EXPECT_EQ(shown.text(), QStringLiteral(u"Checking the unpacked disc…"));
  EXPECT_EQ(shown.bar()->maximum(), 0) << "a bar that moves, with no figure";
}

struct BuildTimeRow {
  seconds elapsed;
  // Empty when no earlier build's time is known; the text then tells just the time elapsed.
  std::optional<seconds> estimate;
  const char* text;
};

TEST(ProgressTexts, BuildTimeAndWhatIsLeftOfTheLastBuildsTime) {
  // 3725 s is 1 h 2 min 5 s. With 75 s gone of 240, 165 s are left, which is 2.75 min and told as
  // 3. Past the estimate, as with 130 s of 120, no time left is given.
  const BuildTimeRow rows[] = {
      {seconds(42), std::nullopt, "0:42 elapsed"},
      {seconds(3725), std::nullopt, "1:02:05 elapsed"},
      {seconds(75), seconds(240), "1:15 elapsed  ·  about 3 min left"},
      {seconds(50), seconds(100), "0:50 elapsed  ·  less than a minute left"},
      {seconds(130), seconds(120), "2:10 elapsed  ·  longer than last time"},
  };
  for (const BuildTimeRow& row : rows) {
    SCOPED_TRACE(row.text);
    EXPECT_EQ(buildTimeText(row.elapsed, row.estimate), QString::fromUtf8(row.text));
  }
}

// Maps into the view's coordinates, so that widgets with different parents can be compared.
int middleIn(const QWidget* widget, const QWidget* view) {
  return widget->mapTo(view, QPoint(0, widget->height() / 2)).y();
}

// An unpack held at its listing by the recording bsdtar: nothing is
// measured yet.
class UnpackInTheWindow : public ::testing::Test {
 protected:
  // The members, and with them the hold on bsdtar, are built before SetUp runs, so the unpack
  // started here is already held.
  void SetUp() override {
    clearSupport();
    writeFile(m_image, "not an image");
    m_scene.model.useImage(m_image);
    QCoreApplication::processEvents();
  }
  void TearDown() override {
    // The release must come first: the model stays busy while bsdtar is held, and the wait would
    // not end.
    m_unpack.release();
    m_scene.waitFor([&] { return !m_scene.model.busy(); });
  }

  const fs::path m_image = home() / "disc.iso";
  Scene m_scene;
  Hold m_unpack{"tools.bsdtar"};
  // Must stay below m_scene, since members are initialised in the order of their declaration.
  const DiscRow* m_row = m_scene.view.discSection()->discRow();
};

TEST_F(UnpackInTheWindow, UntilTheBytesAreMeasuredASpinnerSitsOnTheMiddleOfTheChooseButton) {
  EXPECT_FALSE(shownIn(m_row->unpackProgress(), m_scene.view));
  ASSERT_TRUE(shownIn(m_row->busySpinner(), m_scene.view));
  // Halving heights in whole pixels can put two equal middles one pixel apart, hence the
  // tolerance.
  EXPECT_NEAR(middleIn(m_row->busySpinner(), &m_scene.view), middleIn(m_row->chooseButton(), &m_scene.view), 1);
}

// A real unpack by bsdtar of an image the test feeds through a FIFO, so the
// window can be looked at while bsdtar is in its middle.
class FedUnpackInTheWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    clearSupport();
    // The scene sits in an optional so that it can be built here, after the support folder was
    // emptied and with the tools of the fed image.
    m_scene.emplace(m_fed.tools());
  }
  void TearDown() override {
    // A test that failed early must not leave bsdtar waiting for the FIFO.
    m_scene->model.cancel();
    m_scene->waitFor([&] { return !m_scene->model.busy(); });
  }
  LauncherModel& model() { return m_scene->model; }
  const LauncherView& view() const { return m_scene->view; }
  const DiscRow* row() const { return m_scene->view.discSection()->discRow(); }

  // The order of these members matters: the fed image is made inside the folder and the scene uses
  // its tools. Destruction runs in reverse, so the scene goes first and the folder last.
  TempFolder m_images;
  FedImage m_fed{m_images.path(), makeImage(Image::Large, m_images / "large")};
  std::optional<Scene> m_scene;
};

TEST_F(FedUnpackInTheWindow, ShowsABarWithTheBytesWrittenOfTheWhole) {
  model().useImage(m_fed.path());
  // bsdtar then waits for the second half, which keeps the unpack from finishing while the bar is
  // examined.
  m_fed.feedFirstHalf();
  // The count is empty until something has been measured; value_or makes that count as 0.
  m_scene->waitFor([&] { return model().progress().bytesDone.value_or(0) > 0; });
  const WorkProgress& progress = model().progress();
  const UnpackProgress* shown = row()->unpackProgress();
  ASSERT_TRUE(shownIn(shown, view()));
  EXPECT_FALSE(shownIn(row()->busySpinner(), view()));
  // No event is handled between reading the progress and reading the bar, so both tell of the same
  // moment.
  EXPECT_EQ(shown->bar()->value(), unpackedPermille(*progress.bytesDone, *progress.bytesTotal));
  EXPECT_GT(shown->bar()->value(), 0);
  EXPECT_LT(shown->bar()->value(), 1000);
  // 8 MiB of data and the game's two small files.
  EXPECT_TRUE(
      QRegularExpression(QStringLiteral(u"^\\d\\.\\d MB of 8\\.4 MB  ·  \\d+ %$")).match(shown->text()).hasMatch())
      << shown->text().toStdString();
  EXPECT_EQ(shown->bar()->accessibleDescription(), shown->text());

  m_fed.feedRest();
  m_scene->waitFor([&] { return !model().busy(); });
  // The disc is now the launcher's own unpacked folder, not the image that was given.
  EXPECT_EQ(model().discPath(), Paths::disc().string());
  EXPECT_FALSE(shownIn(shown, view()));
  EXPECT_FALSE(shownIn(row()->busySpinner(), view()));
}

TEST_F(FedUnpackInTheWindow, CancelTakesTheMenusPlaceAndReachesTheModel) {
  EXPECT_FALSE(shownIn(row()->cancelButton(), view())) << "nothing to cancel yet";
  EXPECT_TRUE(shownIn(row()->chooseButton(), view()));
  model().useImage(m_fed.path());
  // Read straight after the call, with no turn of the loop: the button must be there from the
  // start, before any progress arrives.
  EXPECT_TRUE(shownIn(row()->cancelButton(), view()));
  EXPECT_FALSE(shownIn(row()->chooseButton(), view()));
  EXPECT_EQ(row()->cancelButton()->text(), "Cancel");
  m_fed.feedFirstHalf();
  // Clicks the widget instead of calling the model, which also tests the connection between the
  // two.
  row()->cancelButton()->click();
  m_scene->waitFor([&] { return !model().busy(); });
  EXPECT_EQ(model().status(), "Cancelled.");
  // A cancelled unpack leaves no disc chosen, even though half of the image was already read.
  EXPECT_EQ(model().discPath(), "");
  EXPECT_FALSE(shownIn(row()->cancelButton(), view()));
  EXPECT_TRUE(shownIn(row()->chooseButton(), view()));
  EXPECT_FALSE(shownIn(row()->unpackProgress(), view()));
}

struct StatusRowCase {
  const char* name;
  Status status;
  std::optional<fs::path> log;
  bool mark;
  bool selectable;
  bool openLog;
  // A keyword, not the tip itself: "full" expects the whole status text, "log" the log's path, and
  // an empty string no tip.
  const char* toolTip;
};

const std::string longPath = "/home/ann/" + std::string(150, 'x') + "/engine-build.log";
// Looks like rich text to Qt, so the rows using it show whether a message or path is displayed
// letter by letter instead of being interpreted.
const std::string markup = "<b>bold</b><img src=x.png><h1>heading</h1>";

// What a tooltip shows, read as Qt reads it: as rich text when it looks
// like some.
QString shownTip(const QString& tip) {
  // A tip with markup that was not escaped would lose its tags here and no longer equal the
  // expected text.
  QTextDocument document;
  if (Qt::mightBeRichText(tip))
    document.setHtml(tip);
  else
    document.setPlainText(tip);
  return document.toPlainText().replace(QChar::Nbsp, u' ');
}

TEST(StatusLine, ShowsAFailureAsOneAndANoteQuietly) {
  // The rows with 300 letters are too long for the line and get the full text as their tip; short
  // failures get none. The last row gives a log to a quiet status, so a log alone must not bring
  // out the button.
  const StatusRowCase rows[] = {
      {"quiet", Status::quiet("Disc folder set."), std::nullopt, false, false, false, ""},
      {"progress", Status::progress("Playing\u2026"), std::nullopt, false, false, false, ""},
      {"short failure", Status::failure("Could not read that disc image."), std::nullopt, true, true, false, ""},
      {"cut failure", Status::failure("Could not start the game: %1", {std::string(300, 'e')}), std::nullopt, true,
       true, false, "full"},
      {"failure with a log", Status::failure("The build failed."), longPath, true, true, true, "log"},
      {"cut failure with markup", Status::failure("Could not start the game: %1", {markup + std::string(300, 'e')}),
       std::nullopt, true, true, false, "full"},
      {"a log with markup in its path", Status::failure("The build failed."), "/home/" + markup + "/engine-build.log",
       true, true, true, "log"},
      {"a log behind a quiet note is not offered", Status::quiet("Disc unpacked."), longPath, false, false, false, ""},
  };
  for (const StatusRowCase& row : rows) {
    SCOPED_TRACE(row.name);
    StatusLine line;
    // A fixed width makes it certain which texts are cut, whatever size a layout would give.
    line.resize(400, 60);
    // isVisible() is false for children of a widget that is not shown, so the checks on mark and
    // button need this.
    line.show();
    line.showStatus(row.status, row.log, QStringLiteral("hint"));
    QCoreApplication::processEvents();
    const StatusText* text = line.text();
    const QString full = QString::fromStdString(row.status.text());
    EXPECT_EQ(text->fullText(), full);
    // The name holds the whole status even when the visible text is cut, so a screen reader loses
    // nothing.
    EXPECT_EQ(text->accessibleName(), full);
    EXPECT_EQ(line.mark()->isVisible(), row.mark);
    EXPECT_EQ(line.openLogButton()->isVisible(), row.openLog);
    EXPECT_EQ(text->textInteractionFlags().testFlag(Qt::TextSelectableByMouse), row.selectable);
    // Failures in the callout size and strong ink; notes small and dimmed.
    EXPECT_EQ(text->font().pixelSize(),
              row.mark ? TextStyles::callout().pixelSize() : TextStyles::caption().pixelSize());
    // Strong ink is fully opaque; a note's colour has to be at least partly transparent.
    EXPECT_EQ(text->palette().color(QPalette::WindowText).alphaF() == 1.0, row.mark);
    // The std::string makes this a comparison of text; two const char pointers would be compared
    // by address.
    const QString tip = row.toolTip == std::string("full")  ? full
                        : row.toolTip == std::string("log") ? QString::fromStdString(row.log->string())
                                                            : QString();
    EXPECT_EQ(shownTip(text->toolTip()), tip);
    // Compared as it is, unlike the tooltip: a description is read out as plain text, so it must
    // not contain escaped markup.
    EXPECT_EQ(text->accessibleDescription(), tip);
    if (row.openLog) {
      EXPECT_EQ(shownTip(line.openLogButton()->toolTip()), tip);
      EXPECT_EQ(line.openLogButton()->accessibleDescription(), tip);
    }
  }
}

TEST(StatusLine, ShowsTheHintWhenTheStatusHasNoText) {
  StatusLine line;
  line.showStatus(Status(), std::nullopt, QStringLiteral("F8 xBR"));
  EXPECT_EQ(line.text()->fullText(), "F8 xBR");
}

// The offscreen platform has no accessibility bus to send the name's
// change events to: the window's road test listens for them there.
TEST(StatusLine, IsALabelNamedAfterTheWholeStatus) {
  // This test has no fixture to clear the folder for it.
  clearSupport();
  Scene scene;
  StatusText* text = scene.view.footer()->statusLine()->text();
  // Asked for once and read after each change, so the name has to follow the label's current
  // status.
  QAccessibleInterface* label = QAccessible::queryAccessibleInterface(text);
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->role(), QAccessible::StaticText);
  // The home folder is refused at once, which gives a failure without any work to wait for.
  scene.model.useFolder(home());
  EXPECT_EQ(label->text(QAccessible::Name), "That folder is not the game's disc: there is no TOLVANE.EXE in it.");
  EXPECT_TRUE(shownIn(scene.view.footer()->statusLine()->mark(), scene.view));
  const fs::path image = home() / "disc.iso";
  writeFile(image, "");
  // Keeps the unpack from ending, so that its status is still there to be read.
  Hold unpack("tools.bsdtar");
  scene.model.useImage(image);
  EXPECT_EQ(label->text(QAccessible::Name), "Unpacking disc.iso…");
  EXPECT_FALSE(shownIn(scene.view.footer()->statusLine()->mark(), scene.view));
  // Let go before the scene is destroyed, so that the model can finish its work.
  unpack.release();
  scene.waitFor([&] { return !scene.model.busy(); });
}

}  // namespace
}  // namespace verrowin
