// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <vector>

#include "model/launcher_model.h"
#include "ui/widgets/form_section.h"

namespace verrowin {

// A switch bound to one of the model's Boolean settings.
struct SettingSwitch {
  const char* label;
  bool (LauncherModel::*get)() const;
  void (LauncherModel::*set)(bool);
};

// A section of on/off options, with pop-up pickers after them. Controls
// write to the model only when the user changes them.
class OptionSection : public FormSection {
  Q_OBJECT

 public:
  OptionSection(LauncherModel& model, const QString& header, const std::vector<SettingSwitch>& switches,
                QWidget* parent = nullptr);
  virtual void refresh();

  QCheckBox* switchAt(int index) const { return m_switches[static_cast<std::size_t>(index)].box; }

 protected:
  LauncherModel& m_model;

 private:
  struct Bound {
    QCheckBox* box;
    SettingSwitch setting;
  };
  std::vector<Bound> m_switches;
};

// "Starting up": five switches.
class StartupSection final : public OptionSection {
  Q_OBJECT

 public:
  explicit StartupSection(LauncherModel& model, QWidget* parent = nullptr);
};

// "Picture": two switches, the scaling picker and what stands beside the
// picture, with a note under them.
class PictureSection final : public OptionSection {
  Q_OBJECT

 public:
  explicit PictureSection(LauncherModel& model, QWidget* parent = nullptr);
  void refresh() override;

  QComboBox* scalingPicker() const { return m_scaling; }
  QComboBox* barsPicker() const { return m_bars; }

 private:
  QComboBox* m_scaling;
  QComboBox* m_bars;
};

}  // namespace verrowin
