// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QMenu>
#include <QPushButton>

#include "ui/status_row.h"

namespace verrowin {

class ElidedText;
class EngineRow;
class LauncherModel;

// The disc row: whether we have the game's disc and where it lies, and
// the menu that chooses one.
class DiscRow final : public StatusRow {
  Q_OBJECT

 public:
  explicit DiscRow(LauncherModel& model, QWidget* parent = nullptr);
  void refresh(bool discIsValid);

  ElidedText* detail() const;
  Spinner* busySpinner() const { return m_busy; }
  QPushButton* chooseButton() const { return m_choose; }
  QAction* imageAction() const { return m_image; }
  QAction* folderAction() const { return m_folder; }

 private:
  void chooseImage();
  void chooseFolder();

  LauncherModel& m_model;
  Spinner* m_busy;
  QPushButton* m_choose;
  QMenu* m_menu;
  QAction* m_image;
  QAction* m_folder;
};

// The "Game disc" section: the disc row, and the engine row while the disc
// is valid.
class DiscSection final : public FormSection {
  Q_OBJECT

 public:
  explicit DiscSection(LauncherModel& model, QWidget* parent = nullptr);
  void refresh(bool discIsValid);

  DiscRow* discRow() const { return m_disc; }
  EngineRow* engineRow() const { return m_engine; }

 private:
  LauncherModel& m_model;
  DiscRow* m_disc;
  EngineRow* m_engine;
};

}  // namespace verrowin
