// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPlainTextEdit>
#include <string>
#include <vector>

namespace verrowin {

// The last lines of a failure's log, in a small monospace font: read-only
// and selectable, so a line can be copied into a search or a report.
class LogTail final : public QPlainTextEdit {
  Q_OBJECT

 public:
  static constexpr int shownLines = 6;

  explicit LogTail(QWidget* parent = nullptr);
  // Shows the lines, the last in view; hidden when there are none.
  void showLines(const std::vector<std::string>& lines);

 protected:
  // Filled while hidden, the box lays its lines out again at its width
  // once it has one: the last line is then brought back to its bottom.
  void resizeEvent(QResizeEvent* event) override;

 private:
  void showLastLine();
};

}  // namespace verrowin
