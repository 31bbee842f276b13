// SPDX-License-Identifier: GPL-3.0-or-later
// The long steps with the build kit (VERROWIN_KIT names the stand-in kit
// for this whole program): the build's progress and Cancel, a failed
// build's log, and quitting while the kit works.
#include <gtest/gtest.h>
#include <signal.h>

#include <QApplication>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTextCursor>
#include <QTimer>

#include "files/paths.h"
#include "model/build_estimate.h"
#include "shell/launcher_window.h"
#include "support/drainable_loop.h"
#include "support/files.h"
#include "support/lock_keeper.h"
#include "support/ui_scene.h"
#include "support/view_probe.h"
#include "ui/disc_section.h"
#include "ui/engine_row.h"
#include "ui/footer_bar.h"
#include "ui/status_line.h"
#include "ui/widgets/cancel_button.h"
#include "ui/widgets/elided_text.h"
#include "ui/widgets/link_button.h"
#include "ui/widgets/log_tail.h"
#include "ui/widgets/play_button.h"
#include "ui/widgets/progress_texts.h"
#include "ui/widgets/status_text.h"
#include "ui/widgets/text_line.h"
#include "ui/work_progress_view.h"

namespace verrowin {
namespace {

namespace fs = std::filesystem;
using namespace testing;
using std::chrono::seconds;

// A valid disc whose engine does not fit, so the kit can build one.
void startNeedingABuild() {
  clearSupport();
  writeFile(Paths::ini(), "cd=" + makeDisc("Disc").string() + "\n");
  // A status of 1 is the verdict that the engine does not fit. Callers build their Scene or window
  // after this function, since the check starts with it.
  answer("kit.check", "1");
}

TEST(BuildInTheWindow, ShowsItsStageAndTimeAndCancelInTheEngineRow) {
  startNeedingABuild();
  writeOutput("kit.build", "Demo kit build\n[1/5] Reading the disc\n[2/5] Translating the game's code\nnote: slow\n",
              "");
  rememberBuildDuration(Paths::support(), seconds(240));
  Scene scene;
  scene.waitFor([&] { return scene.model.engineMatches().has_value(); });
  Hold lingering("kit.build", Hold::When::AfterOutput);
  scene.model.buildEngine();
  scene.waitFor([&] { return scene.model.progress().latestLine == "[2/5] Translating the game's code"; });

  EngineRow* row = scene.view.discSection()->engineRow();
  EXPECT_EQ(row->title()->text(), "Recompiling the game from your disc…");
  EXPECT_FALSE(shownIn(row->detailWidget(), scene.view)) << "the explanation gives way";
  ASSERT_TRUE(shownIn(row->buildProgress(), scene.view));
  EXPECT_EQ(row->buildProgress()->stage()->text(), "[2/5] Translating the game's code");
  const auto elapsed = std::chrono::duration_cast<seconds>(scene.model.progress().elapsed);
  EXPECT_EQ(row->buildProgress()->time()->text(), buildTimeText(elapsed, seconds(240)));
  EXPECT_TRUE(row->buildProgress()->time()->text().endsWith(" left")) << "the last build's time gives an estimate";
  ASSERT_TRUE(shownIn(row->cancelButton(), scene.view));
  row->cancelButton()->click();

  scene.waitFor([&] { return !scene.model.building() && scene.model.engineMatches().has_value(); });
  EXPECT_EQ(scene.model.status(), "Cancelled.");
  EXPECT_FALSE(shownIn(row->buildProgress(), scene.view));
  EXPECT_FALSE(shownIn(row->cancelButton(), scene.view));
  EXPECT_TRUE(shownIn(row->detailWidget(), scene.view));
  EXPECT_TRUE(shownIn(row->buildButton(), scene.view)) << "the old engine still does not fit";
}

// Seen: a double-click on Build started the build and cancelled it, as
// Cancel appears where Build was.
TEST(BuildInTheWindow, TheSecondClickOfADoubleClickOnBuildDoesNotCancel) {
  startNeedingABuild();
  Scene scene;
  scene.waitFor([&] { return scene.model.engineMatches().has_value(); });
  EngineRow* row = scene.view.discSection()->engineRow();
  CancelButton* cancel = row->cancelButton();
  for (const bool afterTheGuard : {false, true}) {
    SCOPED_TRACE(afterTheGuard ? "a click once the half second is over" : "a double-click");
    Hold build("kit.build");
    QTest::mouseClick(row->buildButton(), Qt::LeftButton);
    ASSERT_TRUE(scene.model.building());
    ASSERT_TRUE(shownIn(cancel, scene.view));
    // Laid out in Build's place, as between a double-click's two clicks.
    QCoreApplication::processEvents();
    if (afterTheGuard) {
      QSignalSpy guardEnded(&cancel->guard(), &QTimer::timeout);
      ASSERT_TRUE(!cancel->guarding() || guardEnded.wait(5000));
      QTest::mouseClick(cancel, Qt::LeftButton);
    } else {
      build.waitUntilHeld();
      QTest::mouseDClick(cancel, Qt::LeftButton);
      QTest::mouseClick(cancel, Qt::LeftButton);
      build.release();
    }
    scene.waitFor([&] { return !scene.model.building() && scene.model.engineMatches().has_value(); });
    EXPECT_EQ(scene.model.status(), afterTheGuard ? "Cancelled." : "Engine built for this disc.");
  }
}

// Seen: Build pressed with the keyboard hid itself, and Qt gave its focus to
// the first check box of the form, which the next Space toggled unseen.
TEST(BuildInTheWindow, TheFocusGoesToCancelWhileItBuildsThenToPlay) {
  startNeedingABuild();
  DrainableLoop loop;
  LauncherWindow window(loop);
  window.show();
  window.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  loop.runUntil([&] { return window.model().engineMatches().has_value(); });
  EngineRow* row = window.view()->discSection()->engineRow();
  row->buildButton()->setFocus(Qt::TabFocusReason);

  Hold build("kit.build");
  QTest::keyClick(row->buildButton(), Qt::Key_Space);
  build.waitUntilHeld();
  EXPECT_EQ(QApplication::focusWidget(), row->cancelButton());

  answer("kit.check", "0");
  build.release();
  loop.runUntil([&] { return !window.model().building() && window.model().canPlay(); });
  EXPECT_EQ(QApplication::focusWidget(), static_cast<QWidget*>(window.view()->footer()->playButton()));
}

// Seen: the log's box, filled while hidden, showed a blank line under its
// last one once laid out at its width.
TEST(BuildInTheWindow, AFailedBuildsLogEndsAtTheBottomOfItsBox) {
  startNeedingABuild();
  std::string output;
  for (int line = 1; line <= 12; ++line) output += "[" + std::to_string(line) + "/12] step\n";
  // The last line is made long so that it can wrap: the space it needs then depends on the box's
  // width, not on the number of lines alone.
  output += "tolvane/code_017.c:4812:9: error: 'segment_3' undeclared (first use in this function), and more words\n";
  writeOutput("kit.build", output, "make: *** [build/code_017.o] Error 1\n");
  // A status other than 0 makes the build a failure, and the log's lines are shown for a failure.
  answer("kit.build", "2");
  Scene scene;
  scene.waitFor([&] { return scene.model.engineMatches().has_value(); });
  scene.model.buildEngine();
  scene.waitFor([&] { return !scene.model.building(); });
  LogTail* tail = scene.view.footer()->logTail();
  ASSERT_TRUE(shownIn(tail, scene.view));
  QTextCursor end(tail->document());
  // At the document's very end the cursor stands on the last visible line, even where a long line
  // has wrapped.
  end.movePosition(QTextCursor::End);
  // Both values are in the viewport's coordinates. The result is the free room under the last
  // line; below zero, that line reaches past the edge.
  const int below = tail->viewport()->height() - tail->cursorRect(end).bottom();
  EXPECT_GE(below, 0) << "the last line is cut";
  EXPECT_LT(below, tail->fontMetrics().lineSpacing()) << "a blank line under the last";
}

TEST(BuildInTheWindow, AFailedBuildOffersItsLogAndShowsItsLastLines) {
  startNeedingABuild();
  writeOutput("kit.build", "[3/5] Linking\n", "error: out of memory\n");
  answer("kit.build", "1");
  Scene scene;
  scene.waitFor([&] { return scene.model.engineMatches().has_value(); });
  scene.model.buildEngine();
  scene.waitFor([&] { return !scene.model.building(); });
  const fs::path log = Paths::support() / "engine-build.log";

  const StatusLine* status = scene.view.footer()->statusLine();
  ASSERT_TRUE(shownIn(status->openLogButton(), scene.view));
  EXPECT_EQ(status->openLogButton()->text(), "Open Log");
  EXPECT_TRUE(status->text()->toolTip().endsWith(QString::fromStdString(log.string())));
  const LogTail* tail = scene.view.footer()->logTail();
  ASSERT_TRUE(shownIn(tail, scene.view));
  EXPECT_EQ(tail->toPlainText(), "[3/5] Linking\nerror: out of memory");
  EXPECT_TRUE(tail->isReadOnly());

  // The window shows it inside the launcher, whatever the desktop has.
  QSignalSpy asked(status, &StatusLine::logAsked);
  status->openLogButton()->click();
  ASSERT_EQ(asked.size(), 1);
  EXPECT_EQ(asked[0][0].toString().toStdString(), log.string());

  // The next status is no failure: the log and its lines go with it.
  scene.model.useFolder(makeDisc("Disc"));
  EXPECT_FALSE(shownIn(status->openLogButton(), scene.view));
  EXPECT_FALSE(shownIn(tail, scene.view));
  scene.waitFor([&] { return !scene.model.building() && scene.model.engineMatches().has_value(); });
}

struct QuitCase {
  const char* name;
  const char* standin;
  std::function<void(LauncherModel&)> start;
  const char* question;
  const char* quit;
  const char* keep;
};

QAbstractButton* buttonNamed(const QMessageBox& question, const char* text) {
  for (QAbstractButton* button : question.buttons())
    if (button->text() == QString::fromUtf8(text)) return button;
  return nullptr;
}

TEST(QuittingTheWindow, AsksWhileTheKitWorksThenCancelsAndQuitsOnceItEnded) {
  const fs::path image = home() / "disc.iso";
  const QuitCase cases[] = {
      {"unpacking", "kit.extract", [&](LauncherModel& model) { model.useImage(image); }, "Quit and cancel the unpack?",
       "Quit and Cancel the Unpack", "Keep Unpacking"},
      {"building", "kit.build", [](LauncherModel& model) { model.buildEngine(); }, "Quit and cancel the build?",
       "Quit and Cancel the Build", "Keep Building"},
  };
  for (const QuitCase& row : cases) {
    SCOPED_TRACE(row.name);
    startNeedingABuild();
    writeFile(image, "");
    DrainableLoop loop;
    LauncherWindow window(loop);
    window.show();
    loop.runUntil([&] { return window.model().engineMatches().has_value(); });
    Hold work(row.standin);
    row.start(window.model());
    work.waitUntilHeld();

    // Asked, its buttons named by what they do, keeping the work the
    // default: the work goes on.
    EXPECT_FALSE(window.close());
    QMessageBox* question = window.quitQuestion();
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(question->text(), row.question);
    EXPECT_EQ(question->buttons().size(), 2);
    QAbstractButton* keep = buttonNamed(*question, row.keep);
    ASSERT_NE(keep, nullptr);
    ASSERT_NE(buttonNamed(*question, row.quit), nullptr);
    EXPECT_EQ(question->defaultButton(), keep);
    EXPECT_EQ(question->escapeButton(), keep);
    keep->click();
    EXPECT_TRUE(window.isVisible());
    EXPECT_TRUE(window.model().canCancel());

    // Asked again, and told to quit: the window goes, the held kit is
    // ended, and the launcher quits once it has.
    EXPECT_FALSE(window.close());
    question = window.quitQuestion();
    ASSERT_NE(question, nullptr);
    QAbstractButton* quit = buttonNamed(*question, row.quit);
    ASSERT_NE(quit, nullptr);
    quit->click();
    EXPECT_FALSE(window.isVisible());
    loop.runUntil([&] { return !window.model().busy() && !window.model().building(); });
    EXPECT_EQ(window.model().status(), "Cancelled.");
    // The quit is queued by now; should it not be, the guard ends the loop.
    QTimer::singleShot(10'000, qApp, [] { QCoreApplication::exit(1); });
    EXPECT_EQ(QApplication::exec(), 0);
    loop.drain();
  }
}

// Work another launcher holds the lock for is not ours to cancel: closing
// the window asks nothing and quits.
TEST(QuittingTheWindow, QuitsWithoutAskingWhileAnotherLaunchersWorkIsFollowed) {
  startNeedingABuild();
  const pid_t keeper = startLockKeeper(Paths::support(), FolderWork::Unpacking,
                                       [](int lock, pid_t) { writeLockText(lock, "unpacking\n"); });
  ASSERT_GT(keeper, 0);
  DrainableLoop loop;
  {
    LauncherWindow window(loop);
    window.show();
    ASSERT_TRUE(window.model().busy());
    ASSERT_FALSE(window.model().canCancel());
    EXPECT_TRUE(window.close());
    EXPECT_EQ(window.quitQuestion(), nullptr);
  }
  ::kill(keeper, SIGKILL);
  waitForChild(keeper);
  loop.drain();
}

}  // namespace
}  // namespace verrowin
