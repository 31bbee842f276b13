// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/status_line.h"

#include <QCoreApplication>
#include <QHBoxLayout>

#include "ui/widgets/link_button.h"
#include "ui/widgets/palette.h"
#include "ui/widgets/path_text.h"
#include "ui/widgets/plain_tool_tip.h"
#include "ui/widgets/status_text.h"
#include "ui/widgets/symbols.h"
#include "ui/widgets/text_styles.h"

namespace verrowin {
namespace {

constexpr int markSide = 12;

// A mark or a link beside the text, on its first line.
QVBoxLayout* onFirstLine(QWidget* widget, int lineHeight) {
  auto* holder = new QVBoxLayout;
  // A symbol's fixed size is its only size: it gives no hint.
  const int height = widget->sizeHint().expandedTo(widget->minimumSize()).height();
  holder->setContentsMargins(0, std::max(0, (lineHeight - height) / 2), 0, 0);
  holder->addWidget(widget);
  holder->addStretch();
  return holder;
}

}  // namespace

QString translated(const Status& status) {
  Status local = status;
  local.pattern = QCoreApplication::translate("Status", status.pattern.c_str()).toStdString();
  // Put in by the model's own rule, in one pass: an argument that holds
  // "%2" stays as it is, where a chain of QString::arg would fill it.
  return QString::fromStdString(local.text());
}

StatusLine::StatusLine(QWidget* parent)
    : QWidget(parent),
      m_text(new StatusText(2)),
      m_mark(new SymbolView(Symbol::ExclamationmarkCircleFill, StandardColors::red(), markSide)),
      m_openLog(new LinkButton(tr("Open Log"))),
      m_report(new LinkButton(tr("Copy a Report for Help"))) {
  m_openLog->setFont(TextStyles::callout());
  m_report->setFont(TextStyles::callout());
  const int lineHeight = QFontMetrics(TextStyles::callout()).height();

  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(6);
  row->addLayout(onFirstLine(m_mark, lineHeight));
  row->addWidget(m_text, 1);
  row->addSpacing(4);
  row->addLayout(onFirstLine(m_openLog, lineHeight));
  row->addLayout(onFirstLine(m_report, lineHeight));

  connect(m_openLog, &QAbstractButton::clicked, this, [this] { emit logAsked(m_log); });
}

void StatusLine::showStatus(const Status& status, const std::optional<std::filesystem::path>& log,
                            const QString& hint) {
  const bool failure = status.kind == StatusKind::Failure;
  const bool withLog = failure && log.has_value();
  m_log = withLog ? fromPath(*log) : QString();

  // Set only when they change: the status is shown again at every refresh,
  // several times a second while an image unpacks, and a new font lays the
  // footer out again.
  const QFont font = failure ? TextStyles::callout() : TextStyles::caption();
  if (m_text->font() != font) m_text->setFont(font);
  const QColor ink = failure ? StandardColors::strongText(palette()) : StandardColors::secondaryText(palette());
  if (m_text->palette().color(QPalette::WindowText) != ink) useTextColor(m_text, ink);
  const Qt::TextInteractionFlags selectable = failure ? Qt::TextSelectableByMouse : Qt::NoTextInteraction;
  if (m_text->textInteractionFlags() != selectable) m_text->setTextInteractionFlags(selectable);
  m_text->setFullText(status.pattern.empty() ? hint : translated(status), m_log);
  m_mark->setVisible(failure);
  m_openLog->setVisible(withLog);
  m_report->setVisible(failure);
  setPlainToolTip(m_openLog, m_log);
}

}  // namespace verrowin
