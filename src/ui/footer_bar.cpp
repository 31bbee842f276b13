// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/footer_bar.h"

#include <QHBoxLayout>
#include <QPainter>

#include "model/launcher_model.h"
#include "ui/elided_text.h"
#include "ui/palette.h"
#include "ui/play_button.h"
#include "ui/text_styles.h"

namespace verrowin {
namespace {

// Two spaces, a middle dot and two spaces between the entries.
QString keyHint() {
  return QStringLiteral(u"F8 xBR  ·  F9 screenshot  ·  F10 smoothing  ·  F11 full screen  ·  F12 scaling");
}

}  // namespace

FooterBar::FooterBar(LauncherModel& model, QWidget* parent)
    : QWidget(parent),
      m_model(model),
      m_status(new ElidedText(2, Qt::ElideRight)),
      m_play(new PlayButton),
      m_return(new QShortcut(QKeySequence(Qt::Key_Return), this)),
      m_enter(new QShortcut(QKeySequence(Qt::Key_Enter), this)) {
  m_status->setFont(TextStyles::caption());
  useSecondaryText(m_status);

  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(24, 14, 24, 14);
  row->setSpacing(12);
  row->addWidget(m_status, 1, Qt::AlignVCenter);
  row->addWidget(m_play, 0, Qt::AlignVCenter);

  connect(m_play, &QPushButton::clicked, this, [this] { m_model.play(); });
  for (QShortcut* key : {m_return, m_enter}) connect(key, &QShortcut::activated, m_play, &QPushButton::click);
}

void FooterBar::refresh(bool discIsValid) {
  const std::string& status = m_model.status();
  m_status->setText(status.empty() ? keyHint() : QString::fromStdString(status));
  m_play->setText(m_model.playing() ? tr("Playing") : tr("Play"));
  const bool canPlay = m_model.canPlay(discIsValid);
  m_play->setEnabled(canPlay);
  m_return->setEnabled(canPlay);
  m_enter->setEnabled(canPlay);
}

void FooterBar::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(QRect(0, 0, width(), 1), StandardColors::separator(palette()));
}

}  // namespace verrowin
