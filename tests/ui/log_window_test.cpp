// SPDX-License-Identifier: GPL-3.0-or-later
// The log read inside the launcher: a big log's end, bytes that are no
// text, following the log as it grows and is made anew, finding, copying
// and the desktop's editor.
#include "ui/log_window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <fstream>

#include "files/paths.h"
#include "platform/home.h"
#include "shell/launcher_window.h"
#include "shell/qt_executor.h"
#include "support/files.h"
#include "support/ui_scene.h"
#include "support/url_catcher.h"
#include "ui/footer_bar.h"
#include "ui/status_line.h"

namespace verrowin {
namespace {

namespace fs = std::filesystem;
using namespace testing;

// The stream is a temporary, closed at the end of the statement, so the bytes are in the file when
// this returns.
void append(const fs::path& path, std::string_view bytes) {
  std::ofstream(path, std::ios::binary | std::ios::app) << bytes;
}

class LogWindowTest : public ::testing::Test {
 protected:
  // The tests share one log path, so each starts by clearing what an earlier one left there.
  void SetUp() override { clearSupport(); }

  // Lets the window's reads come back until it shows what is wanted; each
  // read it shows is one signal, so nothing is waited for beyond them.
  static bool showsWhen(LogWindow& window, const std::function<bool()>& wanted) {
    // wait() runs the event loop, which is what lets a finished read reach the window. It gives up
    // after its default of five seconds without a signal.
    QSignalSpy shown(&window, &LogWindow::shown);
    // The condition is tested before each wait, so a window that already shows the right thing
    // costs no time. The limit of 50 reads ends the loop if the window keeps signalling without
    // getting there.
    for (int read = 0; read < 50 && !wanted(); ++read)
      if (!shown.wait()) return wanted();
    return wanted();
  }

  // The whole text must match, but earlier reads may show something else, such as a log caught
  // half written.
  static bool shows(LogWindow& window, const QString& text) {
    return showsWhen(window, [&] { return window.text()->toPlainText() == text; });
  }

  // The window's notes write the home folder as ~, so the expected sentences need the same form.
  QString shownLog() const { return QString::fromStdString(abbreviatingWithTilde(log.string())); }

  // Never destroyed: a read started by a change near a test's end may
  // still post to it.
  QtExecutor& executor = QtExecutor::forApplication();
  const fs::path log = Paths::support() / "engine-build.log";
};

TEST_F(LogWindowTest, ShowsTheLast4MiBOfA64MiBLogWithItsOddBytesVisible) {
  {
    writeFile(log, "");
    std::ofstream out(log, std::ios::binary);
    const std::string line = "compiling part of the game's code, one line of many\n";
    // The line has 52 bytes, so the loop passes 64 MiB slightly and ends on a whole line.
    for (std::size_t written = 0; written < (std::size_t{64} << 20); written += line.size()) out << line;
    // The length is given because the text holds a NUL, at which a string made from the bare
    // literal would end. The 32 bytes include the NUL and the newline.
    out << std::string("error: bad byte \xff, a NUL \0 here\n", 32);
  }
  LogWindow window(executor, log);
  window.show();
  ASSERT_TRUE(showsWhen(window, [&] { return !window.text()->toPlainText().isEmpty(); }));
  const QString text = window.text()->toPlainText();
  // The size counts UTF-16 units. Each byte of this log becomes one unit, the odd ones too, so it
  // can be held against 4 MiB directly. Dropping the cut line at the front loses at most 51 units,
  // within the 100 allowed.
  EXPECT_LE(text.size(), 4 << 20);
  EXPECT_GT(text.size(), (4 << 20) - 100);
  EXPECT_TRUE(text.startsWith("compiling part")) << "a line cut at the front";
  EXPECT_TRUE(text.endsWith(QString::fromUtf8("error: bad byte \ufffd, a NUL \u2400 here\n")));
  EXPECT_TRUE(window.leftOutNote()->isVisible());
  // 64 MiB less the 4 MiB shown leaves 60.
  EXPECT_TRUE(window.leftOutNote()->text().startsWith("The first 60")) << window.leftOutNote()->text().toStdString();
  // The end, where a failure is told, is in view.
  const QScrollBar* bar = window.text()->verticalScrollBar();
  EXPECT_EQ(bar->value(), bar->maximum());
  // Without this the check above would also pass with nothing to scroll, as 0 equals 0.
  EXPECT_GT(bar->maximum(), 0);
}

TEST_F(LogWindowTest, FollowsTheLogAsItGrowsAndWhenTheNextBuildMakesItAnew) {
  writeFile(log, "[1/5] Reading the disc\n");
  LogWindow window(executor, log);
  window.show();
  ASSERT_TRUE(shows(window, "[1/5] Reading the disc\n"));
  EXPECT_FALSE(window.leftOutNote()->isVisible());

  append(log, "[2/5] Translating\n");
  EXPECT_TRUE(shows(window, "[1/5] Reading the disc\n[2/5] Translating\n"));

  // The window stays open while the file goes and a new one takes its path, so it has to follow
  // the path and not the file it first read.
  fs::remove(log);
  EXPECT_TRUE(showsWhen(window, [&] { return window.note()->isVisible(); }));
  EXPECT_EQ(window.note()->text(), "There is no log at " + shownLog() + " now.");
  writeFile(log, "[1/5] Reading the disc again\n");
  EXPECT_TRUE(shows(window, "[1/5] Reading the disc again\n"));
  EXPECT_FALSE(window.note()->isVisible());
}

TEST_F(LogWindowTest, FindsWithCtrlFAndCopiesAll) {
  writeFile(log, "[1/2] one\nerror: first\nfine\nerror: second\n");
  LogWindow window(executor, log);
  window.show();
  ASSERT_TRUE(shows(window, "[1/2] one\nerror: first\nfine\nerror: second\n"));
  // Keyboard focus belongs to the active window, so hasFocus() below would be false before
  // activation.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));

  QTest::keyClick(&window, Qt::Key_F, Qt::ControlModifier);
  ASSERT_TRUE(window.findField()->isVisible());
  EXPECT_TRUE(window.findField()->hasFocus());
  // The first match is selected while typing, before Return is pressed. Each Return then goes on
  // to the next match, and with Shift to the one before, both wrapping round.
  QTest::keyClicks(window.findField(), "error");
  const auto selectedLine = [&] { return window.text()->textCursor().block().text(); };
  EXPECT_EQ(window.text()->textCursor().selectedText(), "error");
  EXPECT_EQ(selectedLine(), "error: first");
  QTest::keyClick(window.findField(), Qt::Key_Return);
  EXPECT_EQ(selectedLine(), "error: second");
  QTest::keyClick(window.findField(), Qt::Key_Return);
  EXPECT_EQ(selectedLine(), "error: first") << "past the end, from the start";
  QTest::keyClick(window.findField(), Qt::Key_Return, Qt::ShiftModifier);
  EXPECT_EQ(selectedLine(), "error: second") << "backwards";
  // The field now holds "errorx", which the log lacks. The label is looked up by its text among
  // all the labels of the window.
  QTest::keyClicks(window.findField(), "x");
  const QList<QLabel*> labels = window.findChildren<QLabel*>();
  EXPECT_TRUE(std::any_of(labels.begin(), labels.end(),
                          [](const QLabel* label) { return label->isVisible() && label->text() == "Not found"; }));

  // A search has just been made, and the copy must still be the full log and not a selection.
  window.copyAllButton()->click();
  EXPECT_EQ(QApplication::clipboard()->text(), "[1/2] one\nerror: first\nfine\nerror: second\n");
}

TEST_F(LogWindowTest, OpensInTheEditorAndSaysWhereTheLogIsWhenTheDesktopCannot) {
  writeFile(log, "error\n");
  {
    LogWindow window(executor, log);
    // This window is not shown, so isVisible() would be false whatever the button's state;
    // isVisibleTo() leaves the window's own state out.
    ASSERT_TRUE(window.openInEditorButton()->isVisibleTo(&window));
    UrlCatcher catcher;
    QDesktopServices::setUrlHandler("file", &catcher, "open");
    window.openInEditorButton()->click();
    // The handler is registered for the whole process, so it has to go before the catcher it
    // points to is destroyed, and before the second half needs the desktop's own answer.
    QDesktopServices::unsetUrlHandler("file");
    ASSERT_EQ(catcher.opened.size(), 1);
    EXPECT_EQ(catcher.opened[0].toLocalFile().toStdString(), log.string());
  }
  // The offscreen platform has no program that opens files.
  LogWindow window(executor, log);
  window.show();
  ASSERT_TRUE(shows(window, "error\n"));
  window.openInEditorButton()->click();
  EXPECT_EQ(window.note()->text(), "The desktop could not open " + shownLog() + ".");
  EXPECT_TRUE(window.note()->isVisible());
  EXPECT_TRUE(window.note()->textInteractionFlags().testFlag(Qt::TextSelectableByMouse));
  EXPECT_FALSE(window.openInEditorButton()->isVisible());
  // A desktop that failed once is not offered again.
  const LogWindow again(executor, log);
  EXPECT_FALSE(again.openInEditorButton()->isVisibleTo(&again));
}

TEST_F(LogWindowTest, OpenLogInTheFooterOpensOneWindowForTheLog) {
  writeFile(log, "error: out of memory\n");
  // Declared before the launcher, the loop is destroyed after it. It is drained at the end, while
  // the launcher and its log window still exist.
  DrainableLoop loop;
  LauncherWindow launcher(loop);
  launcher.show();
  StatusLine* status = launcher.view()->footer()->statusLine();
  // The signal is emitted by hand, in place of a click in the footer, so the test covers what the
  // launcher does with it.
  emit status->logAsked(QString::fromStdString(log.string()));
  LogWindow* shown = launcher.logWindow();
  ASSERT_NE(shown, nullptr);
  EXPECT_TRUE(shown->isVisible());
  EXPECT_EQ(shown->log(), log);
  emit status->logAsked(QString::fromStdString(log.string()));
  EXPECT_EQ(launcher.logWindow(), shown) << "asked again, the same window comes forward";
  loop.drain();
}

}  // namespace
}  // namespace verrowin
