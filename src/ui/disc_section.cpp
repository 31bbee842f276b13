// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/disc_section.h"

#include "files/paths.h"
#include "model/launcher_model.h"
#include "platform/home.h"
#include "ui/elided_text.h"
#include "ui/engine_row.h"
#include "ui/file_choosers.h"
#include "ui/palette.h"
#include "ui/spinner.h"
#include "ui/symbols.h"
#include "ui/text_styles.h"

namespace verrowin {
namespace {

ElidedText* pathDetail() {
  auto* detail = new ElidedText(2, Qt::ElideMiddle);
  detail->setFont(TextStyles::caption());
  useSecondaryText(detail);
  return detail;
}

}  // namespace

DiscRow::DiscRow(LauncherModel& model, QWidget* parent)
    : StatusRow(pathDetail(), parent),
      m_model(model),
      m_busy(new Spinner),
      m_choose(new QPushButton(tr("Choose…"))),
      m_menu(new QMenu(this)) {
  const bool kit = Paths::kit().has_value();
  m_image = m_menu->addAction(kit ? tr("Disc image (.iso or .zip)…") : tr("Disc image (.iso)…"));
  m_folder = m_menu->addAction(tr("Folder with the disc's files…"));
  connect(m_image, &QAction::triggered, this, &DiscRow::chooseImage);
  connect(m_folder, &QAction::triggered, this, &DiscRow::chooseFolder);
  m_choose->setMenu(m_menu);
  m_choose->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  m_busy->hide();
  layOut(m_choose, {m_busy, m_choose});
}

ElidedText* DiscRow::detail() const { return static_cast<ElidedText*>(detailWidget()); }

void DiscRow::refresh(bool valid) {
  mark()->setSymbol(valid ? Symbol::CheckmarkCircleFill : Symbol::OpticalDisc,
                    valid ? StandardColors::green() : StandardColors::secondaryText(palette()));
  title()->setText(valid ? tr("Disc found") : tr("No disc chosen yet"));
  const std::string& disc = m_model.discPath();
  if (!disc.empty()) {
    detail()->setText(QString::fromStdString(abbreviatingWithTilde(disc)));
  } else if (Paths::kit()) {
    detail()->setText(
        tr("Choose your own disc image (.iso, or the .zip it came in) or a folder with the disc's files."));
  } else {
    detail()->setText(tr("Choose your own disc image (.iso) or a folder with the disc's files."));
  }
  m_busy->setVisible(m_model.busy());
  m_choose->setEnabled(!m_model.busy() && !m_model.building() && !m_model.playing());
}

void DiscRow::chooseImage() {
  std::unique_ptr<QFileDialog> chooser = imageChooser(window(), Paths::kit().has_value());
  if (std::optional<std::filesystem::path> image = choose(*chooser)) m_model.useImage(*image);
}

void DiscRow::chooseFolder() {
  std::unique_ptr<QFileDialog> chooser = folderChooser(window());
  if (std::optional<std::filesystem::path> folder = choose(*chooser)) m_model.useFolder(*folder);
}

DiscSection::DiscSection(LauncherModel& model, QWidget* parent)
    : FormSection(tr("Game disc"), parent), m_model(model), m_disc(new DiscRow(model)), m_engine(new EngineRow(model)) {
  group()->addRow(m_disc);
  group()->addRow(m_engine);
}

void DiscSection::refresh(bool discIsValid) {
  m_disc->refresh(discIsValid);
  m_engine->setVisible(discIsValid);
  m_engine->refresh(discIsValid);
}

}  // namespace verrowin
