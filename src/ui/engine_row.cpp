// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/engine_row.h"

#include <QHBoxLayout>

#include "model/launcher_model.h"
#include "ui/file_choosers.h"
#include "ui/widgets/cancel_button.h"
#include "ui/widgets/palette.h"
#include "ui/widgets/symbols.h"
#include "ui/work_progress_view.h"

namespace verrowin {
namespace {

// The button under the detail, at the text's leading edge.
QWidget* leading(QPushButton* button) {
  auto* line = new QWidget;
  auto* layout = new QHBoxLayout(line);
  layout->setContentsMargins(0, 4, 0, 2);
  layout->addWidget(button);
  // The stretch takes the spare width, so the button keeps its own size at the leading edge.
  layout->addStretch();
  return line;
}

}  // namespace

EngineRow::EngineRow(LauncherModel& model, QWidget* parent)
    : StatusRow(detailLabel(QString()), parent),
      m_model(model),
      m_build(new QPushButton(tr("Build"))),
      m_cancel(new CancelButton),
      m_kitFolder(new QPushButton(tr("Choose Build Kit Folder…"))),
      m_progress(new BuildProgress) {
  layOut(m_build, {m_build, m_cancel});
  addLine(leading(m_kitFolder));
  addLine(m_progress);
  m_cancel->hide();
  m_progress->hide();
  connect(m_build, &QPushButton::clicked, this, [this] { m_model.buildEngine(); });
  connect(m_cancel, &QPushButton::clicked, this, [this] { m_model.cancel(); });
  connect(m_kitFolder, &QPushButton::clicked, this, &EngineRow::chooseKitFolder);
}

// The missing kit comes first, as nothing can be built without one. The last text serves every
// other state, including a finished engine.
QString EngineRow::detailText(bool needsKit) const {
  if (needsKit)
    return tr(
        "No build kit was found. A build kit translates the game's program for this computer: a folder "
        "holding kit.json, python/ and verrowin_kit.py that a packager puts in the launcher's resources "
        "folder, or that you choose here.");
  // An unanswered check is an empty optional, which does not equal false, so this text waits for a
  // definite mismatch.
  if (m_model.engineMatches() == false && m_model.playing())
    return tr("The engine can be built once the game has ended.");
#if defined(__APPLE__)
  return tr("The game's program is translated to native code from your disc, on this Mac.");
#else
  return tr("The game's program is translated to native code from your disc, on this computer.");
#endif
}

// The engine check has three answers: true, false, and none while it is still open. A running
// build goes before all of them.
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
    // Reached only when the optional is empty: a false inside it still counts as a value and goes
    // on to the last branch.
    mark()->setSymbol(Symbol::CircleDotted, StandardColors::secondaryText(palette()));
    title()->setText(tr("Checking the engine…"));
  } else {
    mark()->setSymbol(Symbol::HammerCircleFill, StandardColors::orange());
    title()->setText(tr("This disc needs its engine built"));
  }
  // An open check shows no Build button, so that nobody is asked to build an engine that may turn
  // out to fit.
  const bool buildShown = !building && matches == false;
  // Nothing that could build: the kit is the one way on.
  const bool needsKit = buildShown && !m_model.knowsHowToBuild();
  // Set before the accessible description further down, which reads this text back from the label.
  detail()->setText(detailText(needsKit));
  if (building) m_progress->showProgress(m_model.progress());
  m_progress->setVisible(building);
  // The progress view and the detail take turns, so exactly one of them is shown.
  detailWidget()->setVisible(!building);
  m_kitFolder->setVisible(needsKit);
  m_build->setVisible(buildShown);
  m_cancel->setVisible(building && m_model.canCancel());
  const bool canBuild = m_model.canBuild(discIsValid);
  // Build can be visible and still disabled, for instance when no kit is found; the detail then
  // carries the explanation.
  m_build->setEnabled(canBuild);
  // The reason beside a Build that cannot be pressed, for screen readers too.
  m_build->setAccessibleDescription(buildShown && !canBuild ? detail()->text() : QString());
}

void EngineRow::chooseKitFolder() {
  std::unique_ptr<QFileDialog> chooser = kitFolderChooser(window());
  // The model is called only with a chosen folder. The texts and buttons follow at the next
  // refresh.
  if (std::optional<std::filesystem::path> folder = choose(*chooser)) m_model.useKitFolder(*folder);
}

}  // namespace verrowin
