// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLabel>
#include <QTextLayout>

namespace verrowin {

// A label of one line of plain text that shapes its text once for each
// text and font. QLabel lays its text out anew for each of its size hints
// (three layouts for one line) and once more at every paint, and a window
// of twenty labels pays for that at every start.
class TextLine final : public QLabel {
  Q_OBJECT

 public:
  explicit TextLine(const QString& text = {}, QWidget* parent = nullptr);
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }

 protected:
  void changeEvent(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  // Whether the line is drawn as QLabel and the Fusion style draw a plain
  // left-aligned line, so the measured layout can stand in for theirs.
  bool drawsAsMeasured() const;

  mutable QString m_measured;  // the text m_size and m_layout are for
  mutable QSize m_size;
  mutable QTextLayout m_layout;
};

}  // namespace verrowin
