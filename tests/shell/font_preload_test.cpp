// SPDX-License-Identifier: GPL-3.0-or-later
// The font thread looks up ahead the families Qt would settle on for the
// generic names the window asks for: the same ones, or the window's text
// would change face.
#include "shell/font_preload.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFontInfo>

namespace verrowin {
namespace {

TEST(FontPreload, FindsTheFamiliesQtSettlesOn) {
  FontPreload fonts;
  int argc = 1;
  char name[] = "font_preload_test";
  char* argv[] = {name, nullptr};
  QApplication app(argc, argv);
  fonts.waitForLookups();

  struct Generic {
    QString name;
    QFont::StyleHint hint;
  };
  for (const Generic& generic :
       {Generic{QStringLiteral("serif"), QFont::Serif}, Generic{QStringLiteral("Sans Serif"), QFont::AnyStyle}}) {
    QFont font(generic.name);
    font.setStyleHint(generic.hint);
    EXPECT_EQ(fonts.genericFamilies().value(generic.name).toStdString(), QFontInfo(font).family().toStdString())
        << generic.name.toStdString();
  }
}

}  // namespace
}  // namespace verrowin
