// SPDX-License-Identifier: GPL-3.0-or-later
// The main of every window test program: its own support folder, home
// folder and stand-in control folder, fixed before anything reads them,
// then a Qt application on the platform CTest gives (offscreen).
#include <gtest/gtest.h>
#include <stdlib.h>

#include <QApplication>

#include "support/temp_folder.h"
#include "support/ui_scene.h"
#include "ui/widgets/text_styles.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  verrowin::testing::TempFolder scratch;
  verrowin::testing::useScratch(scratch.path());
  QApplication app(argc, argv);
  QApplication::setStyle(QStringLiteral("Fusion"));
  verrowin::TextStyles::useBodyForTheApplication();  // as the launcher's main does
  return RUN_ALL_TESTS();
}
