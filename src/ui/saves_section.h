// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLabel>
#include <memory>
#include <vector>

#include "ui/widgets/form_section.h"

namespace verrowin {

class LauncherModel;
class LinkButton;
class SavedTimeFormat;

// "Saved games": one row per save, newest first, or a line saying there
// are none; its header opens the saves folder, and the earlier saves'
// backups to restore one (not while the game runs or work is under way).
class SavesSection final : public FormSection {
  Q_OBJECT

 public:
  explicit SavesSection(LauncherModel& model, QWidget* parent = nullptr);
  ~SavesSection() override;
  void refresh();

  LinkButton* showButton() const { return m_show; }
  LinkButton* restoreButton() const { return m_restore; }
  QLabel* emptyText() const { return m_empty; }
  // The rows shown now, in their order: the save's name and its time.
  std::vector<std::pair<QString, QString>> shownRows() const;

 private:
  struct SaveRow {
    FormRow* row;
    QLabel* name;
    QLabel* time;
  };
  SavesSection(LauncherModel& model, LinkButton* restore, LinkButton* show, QWidget* parent);
  SaveRow makeRow();

  LauncherModel& m_model;
  LinkButton* m_restore;
  LinkButton* m_show;
  QLabel* m_empty;
  std::vector<SaveRow> m_rows;
  // Made when the first save is shown: the locale's data costs a little.
  std::unique_ptr<SavedTimeFormat> m_timeFormat;
};

}  // namespace verrowin
