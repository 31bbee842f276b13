// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>
#include <optional>
#include <string>
#include <vector>

#include "files/save_backups.h"

class QDialogButtonBox;
class QTreeWidget;
class QPushButton;

namespace verrowin {

class LauncherModel;

// "Restore Earlier Saves…": the backups made before each game, newest
// first, each with its time and the saves in it. Confirming one restores
// it through the model, which backs up the current saves first.
class RestoreSavesDialog final : public QDialog {
  Q_OBJECT

 public:
  RestoreSavesDialog(LauncherModel& model, QWidget* parent = nullptr);

  // One top-level row per backup, its saves under it.
  QTreeWidget* list() const { return m_list; }
  QPushButton* restoreButton() const { return m_restore; }

  // The backup chosen, by its place in the list.
  std::optional<std::size_t> chosen() const;
  void choose(std::size_t backup);

  void accept() override;

 private:
  LauncherModel& m_model;
  std::vector<SaveBackup> m_backups;
  QTreeWidget* m_list;
  QPushButton* m_restore;
};

}  // namespace verrowin
