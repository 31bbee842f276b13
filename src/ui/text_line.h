// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLabel>

namespace verrowin {

// A label of one line of plain text that measures its text once for each
// text and font. QLabel lays its text out anew for each of its size hints
// (three layouts for one line), and a window of twenty labels pays for
// that at every start.
class TextLine final : public QLabel {
  Q_OBJECT

 public:
  explicit TextLine(const QString& text = {}, QWidget* parent = nullptr);
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }

 protected:
  void changeEvent(QEvent* event) override;

 private:
  mutable QString m_measured;  // the text m_size is for
  mutable QSize m_size;
};

}  // namespace verrowin
