// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/widgets/log_tail.h"

#include <QFontDatabase>
#include <QTextCursor>

#include "ui/widgets/text_styles.h"

namespace verrowin {

// Sets up a read-only, wrapped text box of fixed height that stays hidden until showLines has
// something to show. New text and each resize both end in showLastLine, which scrolls to the end.
LogTail::LogTail(QWidget* parent) : QPlainTextEdit(parent) {
  QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  // A step above the caption: monospace faces run small.
  font.setPixelSize(TextStyles::scaled(11));
  setFont(font);
  setReadOnly(true);
  // Wrapped: a compiler's long lines read better whole than scrolled.
  setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setFocusPolicy(Qt::ClickFocus);
  setAccessibleName(tr("Last lines of the log"));
  const QMargins frame = contentsMargins();
  // With a line spacing of 14, a document margin of 4 and a frame of 1, six lines need 84 + 8 + 2
  // = 94 pixels.
  setFixedHeight(QFontMetrics(font).lineSpacing() * shownLines + 2 * static_cast<int>(document()->documentMargin()) +
                 frame.top() + frame.bottom());
  hide();
}

void LogTail::showLines(const std::vector<std::string>& lines) {
  QStringList text;
  for (const std::string& line : lines) text << QString::fromStdString(line);
  const QString joined = text.join(u'\n');
  // The same lines again leave the box alone, so the reader's selection and scroll position
  // survive repeated calls.
  if (joined != toPlainText()) {
    setPlainText(joined);
    showLastLine();
  }
  setVisible(!lines.empty());
}

void LogTail::resizeEvent(QResizeEvent* event) {
  QPlainTextEdit::resizeEvent(event);
  showLastLine();
}

void LogTail::showLastLine() {
  QTextCursor end(document());
  end.movePosition(QTextCursor::End);
  setTextCursor(end);
  ensureCursorVisible();
}

}  // namespace verrowin
