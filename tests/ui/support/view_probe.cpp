// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/view_probe.h"

#include "ui/disc_section.h"
#include "ui/engine_row.h"
#include "ui/footer_bar.h"
#include "ui/status_line.h"
#include "ui/widgets/elided_text.h"
#include "ui/widgets/spinner.h"
#include "ui/widgets/status_text.h"

namespace verrowin::testing {

// Reads what a user would see out of the live widgets, so that tests can compare plain values.
// Visibility is asked relative to the view, which lets a row count as shown even while the view
// itself was never put on the screen. Both snapshots are copies and do not follow later changes.
bool shownIn(const QWidget* widget, const LauncherView& view) { return widget->isVisibleTo(&view); }

DiscShown discShown(const LauncherView& view) {
  const DiscRow* row = view.discSection()->discRow();
  return {row->title()->text(), row->detail()->text(), shownIn(row->busySpinner(), view),
          row->chooseButton()->isEnabled(), shownIn(view.discSection()->engineRow(), view)};
}

EngineShown engineShown(const LauncherView& view) {
  const EngineRow* row = view.discSection()->engineRow();
  return {row->title()->text(), shownIn(row->spinner(), view), shownIn(row->buildButton(), view),
          row->buildButton()->isEnabled()};
}

QString statusShown(const LauncherView& view) { return view.footer()->statusLine()->text()->fullText(); }

}  // namespace verrowin::testing
