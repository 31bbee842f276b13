// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QMenu>
#include <QPushButton>
#include <vector>

#include "model/disc/mounted_discs.h"
#include "ui/widgets/status_row.h"

namespace verrowin {

class CancelButton;
class ElidedText;
class EngineRow;
class LauncherModel;
class UnpackProgress;

// The disc row: whether we have the game's disc, where it lies and the
// image it came from, and the menu that chooses one. While an image
// unpacks: which one, how far it is (a spinner when that cannot be
// measured), and Cancel in the menu's place.
class DiscRow final : public StatusRow {
  Q_OBJECT

 public:
  explicit DiscRow(LauncherModel& model, QWidget* parent = nullptr);
  void refresh(bool discIsValid);

  ElidedText* detail() const;
  Spinner* busySpinner() const { return m_busy; }
  UnpackProgress* unpackProgress() const { return m_progress; }
  CancelButton* cancelButton() const { return m_cancel; }
  QPushButton* chooseButton() const { return m_choose; }
  QAction* imageAction() const { return m_image; }
  QAction* folderAction() const { return m_folder; }
  // One entry per mounted disc the model found, and the kit folder's entry,
  // shown while there is no kit.
  const QList<QAction*>& driveActions() const { return m_drives; }
  QAction* kitFolderAction() const { return m_kitFolder; }
  QAction* reportAction() const { return m_report; }

 private:
  void chooseImage();
  void chooseFolder();
  void chooseKitFolder();
  void showMountedDiscs();
  void showDisc(bool valid);
  // Whether the unpack's progress could be measured.
  bool showUnpack();

  LauncherModel& m_model;
  Spinner* m_busy;
  UnpackProgress* m_progress;
  CancelButton* m_cancel;
  QPushButton* m_choose;
  QMenu* m_menu;
  QAction* m_image;
  QAction* m_folder;
  QAction* m_drivesEnd;
  QList<QAction*> m_drives;
  std::vector<MountedDisc> m_drivesShown;
  QAction* m_kitFolder;
  QAction* m_report;
};

// The "Game disc" section: the disc row, and the engine row while the disc
// is valid and no image unpacks to replace it.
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
