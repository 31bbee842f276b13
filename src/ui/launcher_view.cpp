// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/launcher_view.h"

#include <QPointer>
#include <QVBoxLayout>

#include "model/launcher_model.h"
#include "ui/disc_section.h"
#include "ui/footer_bar.h"
#include "ui/option_sections.h"
#include "ui/saves_section.h"
#include "ui/widgets/header_band.h"
#include "ui/widgets/text_styles.h"

namespace verrowin {

LauncherView::LauncherView(LauncherModel& model, QWidget* parent)
    : QWidget(parent),
      m_model(model),
      m_header(new HeaderBand),
      m_form(new QWidget),
      m_disc(new DiscSection(model)),
      m_startup(new StartupSection(model)),
      m_picture(new PictureSection(model)),
      m_saves(new SavesSection(model)),
      m_footer(new FooterBar(model)) {
  setBackgroundRole(QPalette::Window);
  setAutoFillBackground(true);

  auto* sections = new QVBoxLayout(m_form);
  sections->setContentsMargins(TextStyles::scaled(20), TextStyles::scaled(18), TextStyles::scaled(20),
                               TextStyles::scaled(20));
  sections->setSpacing(TextStyles::scaled(18));
  for (QWidget* section : std::initializer_list<QWidget*>{m_disc, m_startup, m_picture, m_saves})
    sections->addWidget(section);

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addWidget(m_header);
  column->addWidget(m_form);
  column->addWidget(m_footer);

  // The model outlives the view in the application, but not always in a
  // test: a gone view ignores the model's announcements.
  model.observe([view = QPointer<LauncherView>(this)] {
    if (view) view->refresh();
  });
  refresh();
}

void LauncherView::refresh() {
  // The disc test may list the disc's folder: once per refresh is enough.
  const bool discIsValid = m_model.discIsValid();
  m_disc->refresh(discIsValid);
  m_startup->refresh();
  m_picture->refresh();
  m_saves->refresh();
  m_footer->refresh(discIsValid);
}

}  // namespace verrowin
