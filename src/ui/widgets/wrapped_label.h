// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QHash>
#include <QLabel>

namespace verrowin {

// A plain-text label wrapped at word boundaries that remembers its height
// for each width asked: while the window is built its layouts ask the same
// few widths again and again, and each answer lays the whole text out.
class WrappedLabel final : public QLabel {
  Q_OBJECT

 public:
  explicit WrappedLabel(QWidget* parent = nullptr);
  int heightForWidth(int width) const override;

 protected:
  void changeEvent(QEvent* event) override;

 private:
  mutable QString m_measured;  // the text the heights are for
  mutable QHash<int, int> m_heights;
};

}  // namespace verrowin
