// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/footer_bar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>

#include "files/paths.h"
#include "model/launcher_model.h"
#include "ui/help_report.h"
#include "ui/status_line.h"
#include "ui/widgets/link_button.h"
#include "ui/widgets/log_tail.h"
#include "ui/widgets/palette.h"
#include "ui/widgets/play_button.h"
#include "ui/widgets/text_styles.h"

namespace verrowin {
namespace {

// Two spaces, a middle dot and two spaces between the entries.
QString keyHint() {
  // A free function has no tr of its own; borrowing FooterBar's puts the text in that class's
  // translation context.
  return FooterBar::tr(
      "F8 xBR  \u00b7  F9 screenshot  \u00b7  F10 smoothing  \u00b7  F11 full screen  \u00b7  F12 scaling");
}

}  // namespace

FooterBar::FooterBar(LauncherModel& model, QWidget* parent)
    : QWidget(parent),
      m_model(model),
      m_column(new QVBoxLayout(this)),
      m_status(new StatusLine),
      m_play(new PlayButton),
      m_playReason(new QLabel),
      m_return(new QShortcut(QKeySequence(Qt::Key_Return), this)),
      m_enter(new QShortcut(QKeySequence(Qt::Key_Enter), this)) {
  m_column->setContentsMargins(24, 14, 24, 14);
  m_column->setSpacing(10);
  auto* row = new QHBoxLayout;
  row->setSpacing(12);
  // The stretch of 1 gives the status line all the spare width, while Play keeps its own.
  row->addWidget(m_status, 1, Qt::AlignVCenter);
  row->addWidget(m_play, 0, Qt::AlignVCenter);
  m_column->addLayout(row);
  m_playReason->setFont(TextStyles::caption());
  useSecondaryText(m_playReason);
  m_playReason->setAlignment(Qt::AlignRight);
  // Plain text keeps the label from guessing at markup in a reason.
  m_playReason->setTextFormat(Qt::PlainText);
  m_playReason->hide();
  m_column->addWidget(m_playReason);

  connect(m_play, &QPushButton::clicked, this, [this] { m_model.play(); });
  connect(m_status->reportButton(), &LinkButton::clicked, this, [this] { copyReportForHelp(m_model); });
  // Return and the keypad's Enter are separate keys in Qt, hence two shortcuts. Both go through
  // the button's click, which does nothing while it is disabled, so the keys take the same path as
  // the mouse.
  for (QShortcut* key : {m_return, m_enter}) connect(key, &QShortcut::activated, m_play, &QPushButton::click);
}

void FooterBar::refresh(bool discIsValid) {
  const Status& status = m_model.statusMessage();
  m_status->showStatus(status, m_model.failureLog(), keyHint());
  // The log needs both a current failure and lines to show; a failure without lines has the status
  // line alone.
  const bool withLog = status.kind == StatusKind::Failure && !m_model.failureLogTail().empty();
  // Made at the first failure with a log: its monospace face and text
  // document would cost every start that never shows them.
  if (withLog && !m_logTail) {
    m_logTail = new LogTail;
    // Index 0 puts the log above the row with the status and Play.
    m_column->insertWidget(0, m_logTail);
  }
  // Once made, the widget stays and is handed an empty list when there is no log to show, so lines
  // from an earlier failure do not linger.
  if (m_logTail) m_logTail->showLines(withLog ? m_model.failureLogTail() : std::vector<std::string>());
  m_play->setText(m_model.playing() ? tr("Playing") : tr("Play"));
  const bool canPlay = m_model.canPlay(discIsValid);
  m_play->setEnabled(canPlay);
  const QString reason = whyNotPlay(discIsValid);
  m_play->setAccessibleDescription(reason);
  m_playReason->setText(reason);
  // While playing, the button's own label says it.
  m_playReason->setVisible(!reason.isEmpty() && !m_model.playing());
  // The shortcuts are switched off along with Play, which leaves Return to the focused widget in
  // the meantime.
  m_return->setEnabled(canPlay);
  m_enter->setEnabled(canPlay);
}

// The first reason that applies wins, so the order matters: with a game running and no valid disc,
// the text says that the game is running. An empty result means that Play can be pressed.
QString FooterBar::whyNotPlay(bool discIsValid) const {
  if (m_model.canPlay(discIsValid)) return {};
  if (m_model.playing()) return tr("The game is running.");
  if (m_model.busy()) return tr("Play waits for the unpack to end.");
  if (m_model.building()) return tr("Play waits for the engine's build.");
  if (!discIsValid) return tr("Choose the game's disc first.");
  if (m_model.engineMatches() == false) return tr("Build the engine first.");
  // A false answer has returned above, so a value here means true: the engine matches, yet no
  // engine is found at its location.
  if (m_model.engineMatches() && !m_model.locations().engine(m_model.kit())) return tr("The game engine is missing.");
  return tr("Play waits for the engine check.");
}

void FooterBar::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  // A line one pixel high along the top edge; the layout's top margin of 14 keeps the widgets
  // clear of it.
  painter.fillRect(QRect(0, 0, width(), 1), StandardColors::separator(palette()));
}

}  // namespace verrowin
