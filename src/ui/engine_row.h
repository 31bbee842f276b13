// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPushButton>

#include "ui/status_row.h"

namespace verrowin {

class LauncherModel;

// The disc section's second row: whether the engine fits the disc, with
// the button that builds one when it does not.
class EngineRow final : public StatusRow {
  Q_OBJECT

 public:
  explicit EngineRow(LauncherModel& model, QWidget* parent = nullptr);
  void refresh(bool discIsValid);

  QPushButton* buildButton() const { return m_build; }

 private:
  LauncherModel& m_model;
  QPushButton* m_build;
};

}  // namespace verrowin
