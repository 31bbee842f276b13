// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/engine_row.h"

#include "model/launcher_model.h"
#include "ui/palette.h"
#include "ui/symbols.h"
#include "ui/work_progress_view.h"

namespace verrowin {
namespace {

#if defined(__APPLE__)
// Shows whether the engine fits the disc and offers to build it. The buttons only call the model,
// and refresh() derives the whole row from it. A running build takes precedence; otherwise
// engineMatches() has three answers: true for a match, false for a build needed, and empty while
// the check is still open.
constexpr const char* explanation = QT_TRANSLATE_NOOP(
    "verrowin::EngineRow",
    "The game's program is translated to native code from your disc, on this Mac. It takes about 15 seconds.");
#else
constexpr const char* explanation = QT_TRANSLATE_NOOP(
    "verrowin::EngineRow",
    "The game's program is translated to native code from your disc, on this computer. It takes about 15 seconds.");
#endif

}  // namespace

// QT_TRANSLATE_NOOP only marks the explanation; tr() looks it up here, so the context given there
// must stay this class's qualified name.
EngineRow::EngineRow(LauncherModel& model, QWidget* parent)
    : StatusRow(detailLabel(tr(explanation)), parent),
      m_model(model),
      m_build(new QPushButton(tr("Build"))),
      m_cancel(new QPushButton(tr("Cancel"))),
      m_progress(new BuildProgress) {
  layOut(m_build, {m_build, m_cancel});
  addLine(m_progress);
  m_cancel->hide();
  m_progress->hide();
  connect(m_build, &QPushButton::clicked, this, [this] { m_model.buildEngine(); });
  connect(m_cancel, &QPushButton::clicked, this, [this] { m_model.cancel(); });
}

void EngineRow::refresh(bool discIsValid) {
  const bool building = m_model.building();
  const std::optional<bool> matches = m_model.engineMatches();
  showSpinnerAsMark(building);
  if (building) {
    title()->setText(tr("Recompiling the game from your disc…"));
  } else if (matches == true) {
    mark()->setSymbol(Symbol::CheckmarkCircleFill, StandardColors::green());
    title()->setText(tr("Engine built for this disc"));
  } else if (!matches) {
    mark()->setSymbol(Symbol::CircleDotted, StandardColors::secondaryText(palette()));
    title()->setText(tr("Checking the engine…"));
  } else {
    mark()->setSymbol(Symbol::HammerCircleFill, StandardColors::orange());
    title()->setText(tr("This disc needs its engine built"));
  }
  if (building) m_progress->showProgress(m_model.progress());
  m_progress->setVisible(building);
  detailWidget()->setVisible(!building);
  // Compared with false, not negated: the button stays hidden while the check is open.
  m_build->setVisible(!building && matches == false);
  m_cancel->setVisible(building && m_model.canCancel());
  m_build->setEnabled(m_model.canBuild(discIsValid));
}

}  // namespace verrowin
