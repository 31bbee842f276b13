// The long steps in the window: the unpack's and the build's progress,
// their Cancel button, and what a failed build leaves to read.
#include <gtest/gtest.h>

#include <QCoreApplication>

#include "support/files.h"
#include "support/ui_scene.h"
#include "support/view_probe.h"
#include "ui/disc_section.h"
#include "ui/spinner.h"

namespace verrowin {
namespace {

using namespace testing;

int middleIn(const QWidget* widget, const QWidget* view) {
  return widget->mapTo(view, QPoint(0, widget->height() / 2)).y();
}

TEST(UnpackInTheWindow, TheSpinnerSitsOnTheMiddleOfTheChooseButton) {
  clearSupport();
  const std::filesystem::path image = home() / "disc.iso";
  writeFile(image, "not an image");
  Scene scene;
  Hold unpack("tools.bsdtar");
  scene.model.useImage(image);
  QCoreApplication::processEvents();
  const DiscRow* row = scene.view.discSection()->discRow();
  ASSERT_TRUE(shownIn(row->busySpinner(), scene.view));
  EXPECT_NEAR(middleIn(row->busySpinner(), &scene.view), middleIn(row->chooseButton(), &scene.view), 1);
  unpack.release();
  scene.waitFor([&] { return !scene.model.busy(); });
}

}  // namespace
}  // namespace verrowin
