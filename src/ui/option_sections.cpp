// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/option_sections.h"

#include <QCoreApplication>
#include <algorithm>
#include <string>

#include "model/launcher_model.h"
#include "model/scaling.h"
#include "ui/widgets/named_picker.h"

namespace verrowin {
namespace {

// The pickers' choices, in the order they are listed.
constexpr bool barsChoices[] = {true, false};

QComboBox* picker(const QStringList& choices) {
  // Sized to its choices by default; asking for that explicitly would make
  // its popup list (eight widgets) before anybody opens it.
  auto* box = new NamedPicker;
  // A choice's index is its place in this list. PictureSection uses that index on allScalings and
  // barsChoices, so labels and values must stay in the same order.
  box->addItems(choices);
  return box;
}

}  // namespace

// Makes one row per switch and ties its check box to a pair of member function pointers: the
// setter runs on a click, the getter in refresh().
OptionSection::OptionSection(LauncherModel& model, const QString& header, const std::vector<SettingSwitch>& switches,
                             QWidget* parent)
    : FormSection(header, parent), m_model(model) {
  for (const SettingSwitch& setting : switches) {
    auto* box = new QCheckBox;
    // The label is translated here, in this class's context, which is why the lists in the derived
    // classes mark their texts with "verrowin::OptionSection" and not with their own class.
    group()->addRow(FormRow::labelled(tr(setting.label), box));
    // clicked comes from the user only, not from setChecked(), so refresh() does not write back to
    // the model. The setter is captured by value because `setting` belongs to the caller's list,
    // which is gone when the click comes.
    connect(box, &QCheckBox::clicked, this, [model = &m_model, set = setting.set](bool on) { (model->*set)(on); });
    m_switches.push_back({box, setting});
  }
}

void OptionSection::refresh() {
  for (const Bound& bound : m_switches) bound.box->setChecked((m_model.*bound.setting.get)());
}

// A new switch needs one entry here: the marked label, the getter and the setter. The order of the
// entries is the order of the rows.
StartupSection::StartupSection(LauncherModel& model, QWidget* parent)
    : OptionSection(model, tr("Starting up"),
                    {
                        {QT_TRANSLATE_NOOP("verrowin::OptionSection", "Skip the opening movies"),
                         &LauncherModel::skipIntro, &LauncherModel::setSkipIntro},
                        {QT_TRANSLATE_NOOP("verrowin::OptionSection", "Fill in my name on the sign-in book"),
                         &LauncherModel::rememberName, &LauncherModel::setRememberName},
                        {QT_TRANSLATE_NOOP("verrowin::OptionSection", "Start in full screen"),
                         &LauncherModel::fullscreen, &LauncherModel::setFullscreen},
                        {QT_TRANSLATE_NOOP("verrowin::OptionSection", "Play with a game controller"),
                         &LauncherModel::gamepad, &LauncherModel::setGamepad},
                        {QT_TRANSLATE_NOOP("verrowin::OptionSection", "Use the game's own mouse pointers"),
                         &LauncherModel::gamePointers, &LauncherModel::setGamePointers},
                    },
                    parent) {}

PictureSection::PictureSection(LauncherModel& model, QWidget* parent)
    : OptionSection(model, tr("Picture"),
                    {
                        {QT_TRANSLATE_NOOP("verrowin::OptionSection", "Smooth the painting"), &LauncherModel::smooth,
                         &LauncherModel::setSmooth},
                        {QT_TRANSLATE_NOOP("verrowin::OptionSection", "Redraw edges at twice the size (xBR)"),
                         &LauncherModel::xbr, &LauncherModel::setXbr},
                    },
                    parent) {
  QStringList labels;
  // The model names the modes in English; their German is under "Scaling".
  for (Scaling scaling : allScalings)
    labels << QCoreApplication::translate("Scaling", std::string(label(scaling)).c_str());
  m_scaling = picker(labels);
  m_bars = picker({tr("Soft blur"), tr("Black")});
  // One width for both pickers, so their edges line up.
  const int width = std::max(m_scaling->sizeHint().width(), m_bars->sizeHint().width());
  m_scaling->setFixedWidth(width);
  m_bars->setFixedWidth(width);
  group()->addRow(FormRow::labelled(tr("Scaling"), m_scaling));
  group()->addRow(FormRow::labelled(tr("Beside the picture"), m_bars));
  setFooter(
      tr("Smoothing melts the 256-colour speckle into washes of paint; xBR takes the stair-steps out of slanted "
         "lines."));
  // activated is sent when the user picks an entry, not when refresh() sets the index, so showing
  // the model's value does not set it again.
  connect(m_scaling, &QComboBox::activated, this,
          [this](int index) { m_model.setScaling(allScalings[static_cast<std::size_t>(index)]); });
  // Index 0, "Soft blur", gives true and index 1, "Black", gives false.
  connect(m_bars, &QComboBox::activated, this,
          [this](int index) { m_model.setBlurBars(barsChoices[static_cast<std::size_t>(index)]); });
}

// Hides the base class's refresh(), so it calls that one itself; without the call the two check
// boxes would stay as they were.
void PictureSection::refresh() {
  OptionSection::refresh();
  // Looks up the place of the model's mode in allScalings, the reverse of the lookup in the
  // picker's handler.
  for (std::size_t i = 0; i < allScalings.size(); ++i)
    if (allScalings[i] == m_model.scaling()) m_scaling->setCurrentIndex(static_cast<int>(i));
  // The reverse of barsChoices: if its order changes, this line must change with it.
  m_bars->setCurrentIndex(m_model.blurBars() ? 0 : 1);
}

}  // namespace verrowin
