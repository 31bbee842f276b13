// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/restore_saves_dialog.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "model/launcher_model.h"
#include "ui/widgets/saved_time_format.h"
#include "ui/widgets/text_styles.h"
#include "ui/widgets/wrapped_label.h"

namespace verrowin {
namespace {

// The backup's time, spanning the row, with its saves under it: slot,
// name and time, as the saves list shows them.
QTreeWidgetItem* backupItem(const SaveBackup& backup, const SavedTimeFormat& time) {
  // Has no owner yet: the caller must add it to a tree, which then owns it and the save rows under
  // it.
  auto* item = new QTreeWidgetItem({QString::fromStdString(time.format(backup.made))});
  QFont bold = item->font(0);
  bold.setBold(true);
  item->setFont(0, bold);
  for (const SavedGame& save : backup.saves) {
    auto* row = new QTreeWidgetItem({QString::number(save.slot), QString::fromStdString(save.name),
                                     QString::fromStdString(time.format(save.saved))});
    // Choosing a save chooses its backup.
    row->setFlags(Qt::ItemIsEnabled);
    item->addChild(row);
  }
  return item;
}

}  // namespace

// The backups are held in m_backups for the dialog's whole life, and the rows are added in the
// same order. A top-level row's index is therefore also its index in m_backups, which chosen() and
// accept() depend on; sorting the list or skipping a backup would restore the wrong one.
RestoreSavesDialog::RestoreSavesDialog(LauncherModel& model, QWidget* parent)
    : QDialog(parent), m_model(model), m_backups(model.saveBackups()), m_list(new QTreeWidget) {
  setWindowTitle(tr("Restore Earlier Saves"));
  auto* layout = new QVBoxLayout(this);
  auto* intro = new WrappedLabel;
  intro->setText(m_backups.empty() ? tr("No earlier saves yet. They are backed up each time a game starts.")
                                   : tr("The saves as they were before each game, newest first. The saves you have "
                                        "now are backed up before the chosen ones are put back."));
  layout->addWidget(intro);

  m_list->setHeaderLabels({tr("Slot"), tr("Name"), tr("Saved")});
  m_list->setRootIsDecorated(false);
  // The user cannot fold a backup away; setExpanded() below still opens it from code.
  m_list->setItemsExpandable(false);
  m_list->setAccessibleName(tr("Earlier saves"));
  const SavedTimeFormat time;
  for (const SaveBackup& backup : m_backups) {
    QTreeWidgetItem* item = backupItem(backup, time);
    m_list->addTopLevelItem(item);
    // Spanning and expanding are kept by the view, not the item, so both have no effect before the
    // item is in the tree.
    item->setFirstColumnSpanned(true);
    item->setExpanded(true);
  }
  m_list->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
  m_list->header()->setSectionResizeMode(1, QHeaderView::Stretch);
  m_list->header()->setSectionResizeMode(2, QHeaderView::ResizeToContents);
  // A tree's header stretches its last section by default, which would override the fit to
  // contents just set for the times.
  m_list->header()->setStretchLastSection(false);
  m_list->setVisible(!m_backups.empty());
  layout->addWidget(m_list, 1);

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Cancel);
  m_restore = buttons->addButton(tr("Restore These Saves"), QDialogButtonBox::AcceptRole);
  // Nothing is selected at first; the selection handler below enables it once chosen() has a
  // value.
  m_restore->setEnabled(false);
  layout->addWidget(buttons);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  connect(m_list, &QTreeWidget::itemSelectionChanged, this, [this] { m_restore->setEnabled(chosen().has_value()); });
  // Double-click or Enter on a row, by the desktop's habit, confirms too. The slot is virtual, so
  // this and the button both reach the accept() below, which goes by the selection and not by the
  // activated item.
  connect(m_list, &QTreeWidget::itemActivated, this, &QDialog::accept);
  resize(TextStyles::scaled(440), TextStyles::scaled(m_backups.empty() ? 140 : 380));
}

// The save rows are not selectable, so a selected item is a top-level one. For a child the index
// would be -1, which the cast would turn into a huge number.
std::optional<std::size_t> RestoreSavesDialog::chosen() const {
  const QList<QTreeWidgetItem*> selected = m_list->selectedItems();
  if (selected.isEmpty()) return std::nullopt;
  return static_cast<std::size_t>(m_list->indexOfTopLevelItem(selected.front()));
}

// Making the row current also selects it, so the button is enabled just as after a click.
void RestoreSavesDialog::choose(std::size_t backup) {
  m_list->setCurrentItem(m_list->topLevelItem(static_cast<int>(backup)));
}

void RestoreSavesDialog::accept() {
  const std::optional<std::size_t> backup = chosen();
  // With nothing selected the dialog stays open and the model is left alone.
  if (!backup) return;
  // The model is given the backup's name, not its place in the list.
  m_model.restoreSaves(m_backups[*backup].name);
  QDialog::accept();
}

}  // namespace verrowin
