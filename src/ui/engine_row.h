// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPushButton>

#include "ui/status_row.h"

namespace verrowin {

class BuildProgress;
class LauncherModel;

// The disc section's second row: whether the engine fits the disc, with
// the button that builds one when it does not. While it builds: its stage
// and time in place of the explanation, and Cancel.
class EngineRow final : public StatusRow {
  Q_OBJECT

 public:
  explicit EngineRow(LauncherModel& model, QWidget* parent = nullptr);
  void refresh(bool discIsValid);

  QPushButton* buildButton() const { return m_build; }
  QPushButton* cancelButton() const { return m_cancel; }
  BuildProgress* buildProgress() const { return m_progress; }

 private:
  LauncherModel& m_model;
  QPushButton* m_build;
  QPushButton* m_cancel;
  BuildProgress* m_progress;
};

}  // namespace verrowin
