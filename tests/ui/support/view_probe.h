// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLabel>
#include <QString>
#include <QStringList>
#include <QWidget>

#include "ui/launcher_view.h"

namespace verrowin::testing {

// What a user reads off the window's content.
struct DiscShown {
  QString title;
  QString detail;
  bool spinner;
  bool chooseEnabled;
  bool engineRow;
};

// A snapshot by value, like DiscShown: it does not follow later changes, so take a new one after
// each step.
struct EngineShown {
  QString title;
  bool spinner;
  // Shown and enabled are separate: without a kit the button is shown but disabled.
  bool buildShown;
  bool buildEnabled;
};

DiscShown discShown(const LauncherView& view);
EngineShown engineShown(const LauncherView& view);
QString statusShown(const LauncherView& view);
bool shownIn(const QWidget* widget, const LauncherView& view);

}  // namespace verrowin::testing
