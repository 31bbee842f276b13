// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLabel>
#include <QStringList>

#include "ui/widgets/elided_text.h"

namespace verrowin {

// The status line's text: it wraps onto at most a few lines and is cut on
// the last with an ellipsis, like ElidedText, but it is a label, so
// assistive technologies read it as one and hear of each change, and its
// text can be selected. When cut, the whole text is in its tooltip.
class StatusText final : public QLabel {
  Q_OBJECT

 public:
  explicit StatusText(int maxLines, QWidget* parent = nullptr);

  // The text, and a note the tooltip always carries (a log's path).
  void setFullText(const QString& text, const QString& note = {});
  const QString& fullText() const { return m_lines.text(); }
  // The lines as shown at the current width.
  QStringList shownLines() const;

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;
  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  // Shows the lines that fit the width, and the tooltip they need.
  void fit();

  ElidedLines m_lines;
  QString m_note;
};

}  // namespace verrowin
