// SPDX-License-Identifier: GPL-3.0-or-later
// Work that starts while the form is scrolled away from the disc section,
// on a 1024x600 screen (screens/netbook.json) where the form scrolls.
#include <gtest/gtest.h>

#include <QApplication>
#include <QScrollArea>
#include <QScrollBar>

#include "files/paths.h"
#include "shell/launcher_window.h"
#include "support/drainable_loop.h"
#include "support/files.h"
#include "support/ui_scene.h"
#include "ui/disc_section.h"
#include "ui/engine_row.h"
#include "ui/launcher_view.h"

namespace verrowin {
namespace {

namespace fs = std::filesystem;
using namespace testing;

// Whether the whole widget lies inside the scroll area's viewport.
bool wholeInView(const QWidget* widget, const QScrollArea* scroller) {
  const QRect inViewport(widget->mapTo(scroller->viewport(), QPoint()), widget->size());
  return scroller->viewport()->rect().contains(inViewport);
}

struct ScrollCase {
  const char* name;
  const char* standin;
  std::function<void(LauncherModel&)> start;
  std::function<const QWidget*(const LauncherView&)> row;
};

// Seen: a drop while the form was scrolled to the saves showed only the
// footer's status; the progress and Cancel were out of view.
TEST(WorkingRow, ComesIntoViewWhenItsWorkStarts) {
  const fs::path image = home() / "disc.iso";
  const ScrollCase cases[] = {
      {"unpacking", "kit.extract", [&](LauncherModel& model) { model.takeIn(image); },
       [](const LauncherView& view) -> const QWidget* { return view.discSection()->discRow(); }},
      {"building", "kit.build", [](LauncherModel& model) { model.buildEngine(); },
       [](const LauncherView& view) -> const QWidget* { return view.discSection()->engineRow(); }},
  };
  for (const ScrollCase& row : cases) {
    SCOPED_TRACE(row.name);
    clearSupport();
    writeSaves(10);
    writeFile(image, "");
    writeFile(Paths::ini(), "cd=" + makeDisc("Disc").string() + "\n");
    answer("kit.check", "1");
    DrainableLoop loop;
    LauncherWindow window(loop);
    window.show();
    loop.runUntil([&] { return window.model().engineMatches().has_value(); });
    QCoreApplication::processEvents();
    QScrollBar* bar = window.formScroller()->verticalScrollBar();
    ASSERT_GT(bar->maximum(), 0) << "the form scrolls on this screen";
    // A drop needs no focus: none on the rows whose buttons change.
    if (QWidget* focused = QApplication::focusWidget()) focused->clearFocus();
    bar->setValue(bar->maximum());
    ASSERT_FALSE(wholeInView(row.row(*window.view()), window.formScroller()));

    Hold work(row.standin);
    row.start(window.model());
    QCoreApplication::processEvents();
    EXPECT_TRUE(wholeInView(row.row(*window.view()), window.formScroller()));
    window.model().cancel();
    loop.runUntil([&] { return !window.model().busy() && !window.model().building(); });
    loop.drain();
  }
}

}  // namespace
}  // namespace verrowin
