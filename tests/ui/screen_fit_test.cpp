// SPDX-License-Identifier: GPL-3.0-or-later
// The window on screens of its own (screens/laptop_and_tall.json): a
// 1366x768 laptop screen, where ten saves do not fit, and a tall one.
#include <gtest/gtest.h>

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QWindow>

#include "files/paths.h"
#include "shell/launcher_window.h"
#include "support/drainable_loop.h"
#include "support/files.h"
#include "support/ui_scene.h"
#include "ui/disc_section.h"
#include "ui/footer_bar.h"
#include "ui/launcher_view.h"
#include "ui/saves_section.h"
#include "ui/widgets/header_band.h"
#include "ui/widgets/play_button.h"

namespace verrowin {
namespace {

using namespace testing;

QScreen* screenNamed(const QString& name) {
  for (QScreen* screen : QGuiApplication::screens())
    if (screen->name() == name) return screen;
  return nullptr;
}

class ScreenFit : public ::testing::Test {
 protected:
  void SetUp() override {
    clearSupport();
    ASSERT_NE(laptop, nullptr);
    ASSERT_NE(tall, nullptr);
  }

  // The window on the screen, shown, its layout settled.
  std::unique_ptr<LauncherWindow> shownOn(QScreen* screen) {
    auto window = std::make_unique<LauncherWindow>(loop);
    window->move(screen->geometry().topLeft());
    window->show();
    QCoreApplication::processEvents();
    EXPECT_EQ(window->screen(), screen);
    return window;
  }

  // As a user drags it to another monitor.
  static void moveTo(LauncherWindow& window, QScreen* screen) {
    window.move(screen->geometry().topLeft());
    window.windowHandle()->setScreen(screen);
    QCoreApplication::processEvents();
    EXPECT_EQ(window.screen(), screen);
  }

  // The height the whole column takes, form and all.
  static int contentHeight(const LauncherWindow& window) {
    const LauncherView* view = window.view();
    return view->header()->height() + view->form()->heightForWidth(LauncherWindow::contentWidth) +
           view->footer()->height();
  }

  // The window's height with its frame, which is what the screen holds.
  static int outerHeight(const LauncherWindow& window) { return window.frameGeometry().height(); }

  static QRect playInWindow(const LauncherWindow& window) {
    const PlayButton* play = window.view()->footer()->playButton();
    return {play->mapTo(&window, QPoint()), play->size()};
  }

  DrainableLoop loop;
  QScreen* laptop = screenNamed(QStringLiteral("laptop"));
  QScreen* tall = screenNamed(QStringLiteral("tall"));
};

TEST_F(ScreenFit, TenSavesOnALaptopScrollTheFormAndKeepPlayInSight) {
  writeSaves(10);
  auto window = shownOn(laptop);
  ASSERT_GT(contentHeight(*window), 768) << "the case needs content taller than the screen";
  EXPECT_EQ(window->width(), 560);
  EXPECT_EQ(outerHeight(*window), laptop->availableGeometry().height());
  // The footer at the bottom, Play inside the window, the header on top.
  const QRect play = playInWindow(*window);
  EXPECT_GE(play.top(), 0);
  EXPECT_LE(play.bottom(), window->height() - 1);
  EXPECT_EQ(window->view()->footer()->geometry().bottom(), window->height() - 1);
  EXPECT_EQ(window->view()->header()->y(), 0);

  // The form scrolls, down to its last save.
  QScrollArea* scroller = window->formScroller();
  ASSERT_TRUE(scroller->verticalScrollBar()->isVisible());
  scroller->verticalScrollBar()->setValue(scroller->verticalScrollBar()->maximum());
  const SavesSection* saves = window->view()->savesSection();
  const QWidget* last = saves->group()->row(saves->group()->rowCount() - 1);
  const int lastBottom = last->mapTo(scroller->viewport(), QPoint(0, last->height())).y();
  EXPECT_GT(lastBottom, 0);
  EXPECT_LE(lastBottom, scroller->viewport()->height());
}

// Play in the footer, the form scrolled to its end: Tab goes round to
// Choose…, at the top of the form.
TEST_F(ScreenFit, OpensOnPlayAndTabBackToTheTopScrollsTheFormToChoose) {
  writeSaves(10);
  writeFile(Paths::ini(), "cd=" + makeDisc("Disc").string() + "\n");
  auto window = shownOn(laptop);
  window->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
  QWidget* choose = window->view()->discSection()->discRow()->chooseButton();
  QWidget* play = window->view()->footer()->playButton();
  EXPECT_EQ(QApplication::focusWidget(), choose) << "Play waits for the engine check";
  ASSERT_TRUE(loop.runUntil([&] { return play->isEnabled(); }));
  EXPECT_EQ(QApplication::focusWidget(), play);

  QScrollBar* bar = window->formScroller()->verticalScrollBar();
  bar->setValue(bar->maximum());
  ASSERT_GT(bar->value(), 0);
  QTest::keyClick(play, Qt::Key_Tab);
  ASSERT_EQ(QApplication::focusWidget(), choose);
  const QWidget* viewport = window->formScroller()->viewport();
  EXPECT_GE(choose->mapTo(viewport, QPoint()).y(), 0);
  EXPECT_LE(choose->mapTo(viewport, QPoint(0, choose->height())).y(), viewport->height());
}

TEST_F(ScreenFit, ContentThatFitsKeepsItsHeightAndDoesNotScroll) {
  writeSaves(10);
  auto window = shownOn(tall);
  EXPECT_EQ(window->height(), contentHeight(*window));
  EXPECT_GT(window->height(), 768);
  EXPECT_FALSE(window->formScroller()->verticalScrollBar()->isVisible());

  // It follows its content as it grows and shrinks.
  clearSupport();
  window->model().reload();
  // A section's new height reaches the form one nested layout, one turn of
  // the loop, at a time.
  for (int turn = 0; turn < 10 && window->height() != contentHeight(*window); ++turn) QCoreApplication::processEvents();
  EXPECT_EQ(window->height(), contentHeight(*window));
  EXPECT_LT(window->height(), 850);
}

// Counts the times a widget is shown, however briefly.
class ShowCounter final : public QObject {
 public:
  explicit ShowCounter(QWidget* watched) { watched->installEventFilter(this); }
  int shows = 0;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    shows += event->type() == QEvent::Show;
    return false;
  }
};

// Qt's scroll area lays the grown form out before the window grows with it;
// a scroll bar shown for that moment still gets painted.
TEST_F(ScreenFit, ContentThatFitsNeverShowsAScrollBarEvenForAMoment) {
  LauncherWindow window(loop);
  const ShowCounter bar(window.formScroller()->verticalScrollBar());
  window.move(tall->geometry().topLeft());
  window.show();
  QCoreApplication::processEvents();

  writeSaves(10);
  window.model().reload();
  QCoreApplication::processEvents();
  EXPECT_GT(window.height(), 768) << "the case needs the form to grow";
  EXPECT_EQ(bar.shows, 0);
}

TEST_F(ScreenFit, FollowsTheScreenItIsMovedTo) {
  writeSaves(10);
  auto window = shownOn(laptop);
  EXPECT_EQ(outerHeight(*window), 768);

  moveTo(*window, tall);
  EXPECT_EQ(window->height(), contentHeight(*window));
  EXPECT_GT(window->height(), 768);
  EXPECT_FALSE(window->formScroller()->verticalScrollBar()->isVisible());

  moveTo(*window, laptop);
  EXPECT_EQ(outerHeight(*window), 768);
}

TEST_F(ScreenFit, SavesThatArriveWhileItRunsScrollToo) {
  auto window = shownOn(laptop);
  writeSaves(10);
  window->model().reload();
  QCoreApplication::processEvents();
  EXPECT_EQ(outerHeight(*window), 768);
  EXPECT_TRUE(window->formScroller()->verticalScrollBar()->isVisible());
  EXPECT_LE(playInWindow(*window).bottom(), window->height() - 1);
}

}  // namespace
}  // namespace verrowin
