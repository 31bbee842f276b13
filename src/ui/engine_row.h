// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPushButton>

#include "ui/widgets/status_row.h"

namespace verrowin {

class BuildProgress;
class CancelButton;
class LauncherModel;

// The disc section's second row: whether the engine fits the disc, with
// the button that builds one when it does not. When nothing can build it,
// what a build kit is and the button that chooses one; when Build cannot
// be pressed, why, in the detail beside it. While it builds: its stage and
// time in place of the detail, and Cancel.
class EngineRow final : public StatusRow {
  Q_OBJECT

 public:
  explicit EngineRow(LauncherModel& model, QWidget* parent = nullptr);
  void refresh(bool discIsValid);

  QPushButton* buildButton() const { return m_build; }
  CancelButton* cancelButton() const { return m_cancel; }
  QPushButton* kitFolderButton() const { return m_kitFolder; }
  BuildProgress* buildProgress() const { return m_progress; }
  QLabel* detail() const { return static_cast<QLabel*>(detailWidget()); }

 private:
  QString detailText(bool needsKit) const;
  void chooseKitFolder();

  LauncherModel& m_model;
  QPushButton* m_build;
  CancelButton* m_cancel;
  QPushButton* m_kitFolder;
  BuildProgress* m_progress;
};

}  // namespace verrowin
