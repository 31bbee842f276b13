// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/work_progress_view.h"

#include <QVBoxLayout>

#include "ui/widgets/elided_text.h"
#include "ui/widgets/progress_texts.h"
#include "ui/widgets/text_line.h"
#include "ui/widgets/text_styles.h"

namespace verrowin {
namespace {

// Builds two progress panels from caption-size lines stacked in tight columns, and refreshes them
// from a WorkProgress. Each report sets the texts and the bar's range outright, so reports need no
// reset between them, even when one panel goes back from the finishing step to counting.
TextLine* captionLine() {
  auto* line = new TextLine;
  line->setFont(TextStyles::caption());
  useSecondaryText(line);
  return line;
}

// Constructing the layout on the widget installs it there, so what is added to it later becomes
// the widget's child and is deleted with it.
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

void UnpackProgress::showProgress(const WorkProgress& progress) {
  if (progress.finishing) {
    // No figure to give: the bar moves so that nothing looks stuck.
    m_bar->setRange(0, 0);
    m_text->setText(tr("Checking the unpacked disc…"));
  } else {
    // Counts not known yet are taken as 0, so the helpers below have to cope with a total of 0.
    const std::uint64_t done = progress.bytesDone.value_or(0);
    const std::uint64_t total = progress.bytesTotal.value_or(0);
    // Ends the busy state that a range of 0 to 0 gives the bar.
    m_bar->setRange(0, 1000);
    m_bar->setValue(unpackedPermille(done, total));
    QString text = unpackedText(done, total);
    if (std::optional<QString> pace = unpackPaceText(done, total, progress.elapsed))
      text = QStringLiteral(u"%1  ·  %2").arg(text, *pace);
    m_text->setText(text);
  }
  // The bar's own text is hidden, so assistive tools get the line's words through the bar.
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
  // Hidden while there is no line, so the layout leaves no gap above the time.
  m_stage->setVisible(!progress.latestLine.empty());
  m_time->setText(buildTimeText(std::chrono::duration_cast<std::chrono::seconds>(progress.elapsed), progress.estimate));
}

}  // namespace verrowin
