// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/work_progress_view.h"

#include <QVBoxLayout>

#include "ui/elided_text.h"
#include "ui/progress_texts.h"
#include "ui/text_line.h"
#include "ui/text_styles.h"

namespace verrowin {
namespace {

TextLine* captionLine() {
  auto* line = new TextLine;
  line->setFont(TextStyles::caption());
  useSecondaryText(line);
  return line;
}

QVBoxLayout* lines(QWidget* widget) {
  auto* layout = new QVBoxLayout(widget);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(2);
  return layout;
}

}  // namespace

UnpackProgress::UnpackProgress(QWidget* parent) : QWidget(parent), m_bar(new QProgressBar), m_text(captionLine()) {
  m_bar->setRange(0, 1000);
  m_bar->setTextVisible(false);
  m_bar->setFixedHeight(6);
  m_bar->setAccessibleName(tr("Unpacking"));
  QVBoxLayout* layout = lines(this);
  layout->setContentsMargins(0, 4, 0, 0);
  layout->setSpacing(4);
  layout->addWidget(m_bar);
  layout->addWidget(m_text);
}

void UnpackProgress::showProgress(std::uint64_t done, std::uint64_t total) {
  m_bar->setValue(unpackedPermille(done, total));
  m_text->setText(unpackedText(done, total));
  m_bar->setAccessibleDescription(m_text->text());
}

QString UnpackProgress::text() const { return m_text->text(); }

BuildProgress::BuildProgress(QWidget* parent)
    : QWidget(parent), m_stage(new ElidedText(1, Qt::ElideRight)), m_time(captionLine()) {
  m_stage->setFont(TextStyles::caption());
  useSecondaryText(m_stage);
  QVBoxLayout* layout = lines(this);
  layout->addWidget(m_stage);
  layout->addWidget(m_time);
}

void BuildProgress::showProgress(const WorkProgress& progress) {
  m_stage->setText(QString::fromStdString(progress.latestLine));
  m_stage->setVisible(!progress.latestLine.empty());
  m_time->setText(buildTimeText(std::chrono::duration_cast<std::chrono::seconds>(progress.elapsed), progress.estimate));
}

}  // namespace verrowin
