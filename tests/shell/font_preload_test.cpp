// SPDX-License-Identifier: GPL-3.0-or-later
// The font thread looks up ahead the families Qt would settle on for the
// generic names the window asks for: the same ones, or the window's text
// would change face.
#include "shell/font_preload.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>

#include "shell/generic_families.h"

namespace verrowin {
namespace {

TEST(FontPreload, FindsTheFamiliesQtSettlesOn) {
  FontPreload fonts;
  int argc = 1;
  char name[] = "font_preload_test";
  char* argv[] = {name, nullptr};
  QApplication app(argc, argv);
  // Its threads ended: the lookup it took if done in time, then the same
  // lookup done here.
  fonts.finish();
  const std::atomic_bool wanted{true};
  const std::optional<GenericLookups> found = lookUpGenericFamilies(wanted);
  ASSERT_TRUE(found);
  const QHash<QString, QString> families = genericFamiliesAmong(*found, QFontDatabase::families());

  struct Generic {
    QString name;
    QFont::StyleHint hint;
  };
  for (const Generic& generic :
       {Generic{QStringLiteral("serif"), QFont::Serif}, Generic{QStringLiteral("Sans Serif"), QFont::AnyStyle}}) {
    QFont font(generic.name);
    font.setStyleHint(generic.hint);
    EXPECT_EQ(families.value(generic.name).toStdString(), QFontInfo(font).family().toStdString())
        << generic.name.toStdString();
  }
  for (auto taken = fonts.genericFamilies().cbegin(); taken != fonts.genericFamilies().cend(); ++taken)
    EXPECT_EQ(taken.value().toStdString(), families.value(taken.key()).toStdString()) << taken.key().toStdString();
}

}  // namespace
}  // namespace verrowin
