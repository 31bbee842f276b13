// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/disc_section.h"

#include "files/paths.h"
#include "model/launcher_model.h"
#include "platform/home.h"
#include "ui/engine_row.h"
#include "ui/file_choosers.h"
#include "ui/help_report.h"
#include "ui/widgets/cancel_button.h"
#include "ui/widgets/elided_text.h"
#include "ui/widgets/menu_mnemonics.h"
#include "ui/widgets/palette.h"
#include "ui/widgets/spinner.h"
#include "ui/widgets/symbols.h"
#include "ui/widgets/text_styles.h"
#include "ui/work_progress_view.h"

namespace verrowin {
namespace {

// Shows whether the game's disc is there and turns the user's choices into calls on the
// LauncherModel. The handlers leave the widgets alone: the rows change when refresh reads the
// model again. DiscSection::refresh passes the caller's verdict on the disc to both rows, and
// DiscRow::refresh then draws either the disc or the unpack that is running. The entries for
// mounted discs are rebuilt on that same path, when the model's list differs from the one last
// shown.
ElidedText* pathDetail() {
  auto* detail = new ElidedText(2, Qt::ElideMiddle);
  detail->setFont(TextStyles::caption());
  useSecondaryText(detail);
  return detail;
}

}  // namespace

DiscRow::DiscRow(LauncherModel& model, QWidget* parent)
    : StatusRow(pathDetail(), parent),
      m_model(model),
      m_busy(new Spinner),
      m_progress(new UnpackProgress),
      m_cancel(new CancelButton),
      m_choose(new QPushButton(tr("Choose…"))),
      m_menu(new QMenu(this)) {
  // Made without a text, because the wording depends on whether there is a kit; refresh fills it
  // in.
  m_image = m_menu->addAction(QString());
  m_folder = m_menu->addAction(tr("Folder with the disc's files…"));
  connect(m_image, &QAction::triggered, this, &DiscRow::chooseImage);
  connect(m_folder, &QAction::triggered, this, &DiscRow::chooseFolder);
  // Also on the row, so the key works with the menu closed.
  m_image->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
  addAction(m_image);
  m_menu->addSeparator();
  // The fixed point that showMountedDiscs inserts before. With no drives it directly follows the
  // separator above, and QMenu by default draws such neighbours as one.
  m_drivesEnd = m_menu->addSeparator();
  m_kitFolder = m_menu->addAction(tr("Use a Build Kit Folder…"));
  connect(m_kitFolder, &QAction::triggered, this, &DiscRow::chooseKitFolder);
  m_menu->addSeparator();
  m_report = m_menu->addAction(tr("Copy a Report for Help"));
  connect(m_report, &QAction::triggered, this, [this] { copyReportForHelp(m_model); });
  // Looked for each time the menu opens, off the main thread: a drive that
  // spins up takes its time. The entries follow when the model has them.
  connect(m_menu, &QMenu::aboutToShow, this, [this] { m_model.findMountedDiscs(); });
  giveMnemonicsOnOpening(m_menu);
  m_choose->setMenu(m_menu);
  m_choose->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  m_cancel->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  connect(m_cancel, &QPushButton::clicked, this, [this] { m_model.cancel(); });
  m_busy->hide();
  m_cancel->hide();
  layOut(m_choose, {m_busy, m_cancel, m_choose});
  addLine(m_progress);
  m_progress->hide();
}

// The cast holds because the constructor gives StatusRow a pathDetail(), which is an ElidedText.
ElidedText* DiscRow::detail() const { return static_cast<ElidedText*>(detailWidget()); }

// Can be called at any time and as often as wished, since it derives everything from the model and
// the given verdict. While the model is busy the verdict is not used.
void DiscRow::refresh(bool valid) {
  const bool kit = m_model.kit().has_value();
  m_image->setText(kit ? tr("Disc image (.iso or .zip)…") : tr("Disc image (.iso)…"));
  m_kitFolder->setVisible(!kit);
  const bool busy = m_model.busy();
  bool measured = false;
  if (busy) {
    measured = showUnpack();
  } else {
    showDisc(valid);
  }
  m_progress->setVisible(measured);
  // While busy, either the bar or the spinner shows, never both; otherwise neither does.
  m_busy->setVisible(busy && !measured);
  const bool cancellable = busy && m_model.canCancel();
  m_cancel->setVisible(cancellable);
  // Cancel and the menu button swap places. Work that cannot be cancelled leaves the menu button
  // in view.
  m_choose->setVisible(!cancellable);
  const bool free = m_model.idle();
  m_choose->setEnabled(free);
  // Before the loop below, because a new QAction starts out enabled and would stay so while the
  // model is not idle.
  showMountedDiscs();
  // Disabling the entries also stops Ctrl+O, since the row and the menu share the same image
  // action.
  for (QAction* action : m_menu->actions()) action->setEnabled(free);
}

// The mark and the title follow the verdict, the detail follows the model's path, so a path can
// show beside a disc that is not valid.
void DiscRow::showDisc(bool valid) {
  mark()->setSymbol(valid ? Symbol::CheckmarkCircleFill : Symbol::OpticalDisc,
                    valid ? StandardColors::green() : StandardColors::secondaryText(palette()));
  title()->setText(valid ? tr("Disc found") : tr("No disc chosen yet"));
  const std::string& disc = m_model.discPath();
  if (!disc.empty()) {
    const QString folder = QString::fromStdString(abbreviatingWithTilde(disc));
    const std::optional<std::string> image = m_model.discImage();
    // Both values go into one arg call, so a folder whose name holds "%2" is not filled in a
    // second time.
    detail()->setText(image ? tr("%1  ·  from %2").arg(folder, QString::fromStdString(*image)) : folder);
  } else if (m_model.kit()) {
    detail()->setText(
        tr("Choose your own disc image (.iso, or the .zip it came in) or a folder with the disc's files."));
  } else {
    detail()->setText(tr("Choose your own disc image (.iso) or a folder with the disc's files."));
  }
}

// The row tells what it does now, not the disc it may replace.
bool DiscRow::showUnpack() {
  mark()->setSymbol(Symbol::OpticalDisc, StandardColors::secondaryText(palette()));
  // The title is one line: a long name is cut in its middle to what the
  // row leaves beside Cancel, so that its start and extension both show.
  const QString name = QString::fromStdString(m_model.imageUnpacking().filename().string());
  const QString pattern = tr("Unpacking %1");
  const QFontMetrics metrics = title()->fontMetrics();
  // What is left for the name once the fixed words are taken off: if 250 scales to 250 and
  // "Unpacking " is 70 wide, the name gets 180. Measuring the translated pattern keeps this right
  // in other languages.
  const int room = TextStyles::scaled(250) - metrics.horizontalAdvance(QString(pattern).remove(QStringLiteral("%1")));
  title()->setText(pattern.arg(metrics.elidedText(name, Qt::ElideMiddle, room)));
  detail()->setText(
      tr("Into %1").arg(QString::fromStdString(abbreviatingWithTilde(m_model.locations().disc().string()))));
  const WorkProgress& progress = m_model.progress();
  // Finishing counts as measured even without the byte counts; before that, both are needed. The
  // result tells refresh to show the bar rather than the spinner.
  const bool measured = progress.finishing || (progress.bytesDone && progress.bytesTotal);
  if (measured) m_progress->showProgress(progress);
  return measured;
}

void DiscRow::showMountedDiscs() {
  // Runs at each refresh, so an unchanged list must leave the actions alone; otherwise an open
  // menu would lose and regain its entries each time.
  if (m_model.mountedDiscs() == m_drivesShown) return;
  m_drivesShown = m_model.mountedDiscs();
  // Deleting a QAction also takes it out of the menu. The list is cleared straight after, so that
  // it keeps no dangling pointers.
  qDeleteAll(m_drives);
  m_drives.clear();
  for (const MountedDisc& disc : m_drivesShown) {
    auto* action =
        new QAction(tr("Use the Disc in the Drive: %1").arg(menuEntryText(QString::fromStdString(disc.label))), m_menu);
    // The folder is copied into the handler, so it does not depend on m_drivesShown staying as it
    // is.
    connect(action, &QAction::triggered, this, [this, folder = disc.folder] { m_model.useFolder(folder); });
    // Each entry goes right before the separator, which keeps the model's order: A, then B, then
    // the line.
    m_menu->insertAction(m_drivesEnd, action);
    m_drives.push_back(action);
  }
}

void DiscRow::chooseImage() {
  // The chooser offers .zip files only when there is a kit. A cancelled panel gives no path, and
  // the model is not called.
  std::unique_ptr<QFileDialog> chooser = imageChooser(window(), m_model.kit().has_value());
  if (std::optional<std::filesystem::path> image = choose(*chooser)) m_model.useImage(*image);
}

void DiscRow::chooseFolder() {
  std::unique_ptr<QFileDialog> chooser = folderChooser(window());
  if (std::optional<std::filesystem::path> folder = choose(*chooser)) m_model.useFolder(*folder);
}

void DiscRow::chooseKitFolder() {
  std::unique_ptr<QFileDialog> chooser = kitFolderChooser(window());
  if (std::optional<std::filesystem::path> folder = choose(*chooser)) m_model.useKitFolder(*folder);
}

DiscSection::DiscSection(LauncherModel& model, QWidget* parent)
    : FormSection(tr("Game disc"), parent), m_model(model), m_disc(new DiscRow(model)), m_engine(new EngineRow(model)) {
  group()->addRow(m_disc);
  group()->addRow(m_engine);
}

void DiscSection::refresh(bool discIsValid) {
  m_disc->refresh(discIsValid);
  // The engine row is hidden while the model is busy, but still refreshed below, so it is up to
  // date when it shows again.
  m_engine->setVisible(discIsValid && !m_model.busy());
  m_engine->refresh(discIsValid);
}

}  // namespace verrowin
