// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/log_window.h"

#include <QClipboard>
#include <QFileSystemWatcher>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QShortcut>
#include <QTextCursor>
#include <QVBoxLayout>
#include <memory>

#include "platform/executor.h"
#include "platform/home.h"
#include "ui/widgets/desktop_open.h"
#include "ui/widgets/path_text.h"
#include "ui/widgets/text_styles.h"

namespace verrowin {
namespace {

// Shows the end of a log file and keeps up with it while the file grows or is replaced. A change
// seen by the watcher leads to readOn(), which reads in the background from m_position; the
// excerpt comes back to the main thread in showRead(), which updates the text, the notes and
// m_position. m_reading and m_readAgain keep these reads one at a time, and both are touched on
// the main thread only. Searching works on the text already shown and does not read the file.
QString shownPath(const std::filesystem::path& path) {
  return QString::fromStdString(abbreviatingWithTilde(fromPath(path).toStdString()));
}

// Starts hidden, so a label that should be seen at once needs show(), as the path's does. Plain
// text keeps a "<" in a file name from being taken for markup.
QLabel* noteLabel() {
  auto* label = new QLabel;
  label->setWordWrap(true);
  label->setTextFormat(Qt::PlainText);
  label->setTextInteractionFlags(Qt::TextSelectableByMouse);
  label->hide();
  return label;
}

void scrollToEnd(QPlainTextEdit* text) { text->verticalScrollBar()->setValue(text->verticalScrollBar()->maximum()); }

}  // namespace

LogWindow::LogWindow(Executor& executor, std::filesystem::path log, QWidget* parent)
    : QWidget(parent, Qt::Window),
      m_executor(executor),
      m_log(std::move(log)),
      m_watcher(new QFileSystemWatcher(this)),
      m_leftOut(noteLabel()),
      m_note(noteLabel()),
      m_text(new QPlainTextEdit),
      m_findBar(new QWidget),
      m_find(new QLineEdit),
      m_notFound(new QLabel(tr("Not found"))),
      m_copyAll(new QPushButton(tr("Copy All"))),
      m_openInEditor(new QPushButton(tr("Open in Editor"))) {
  // Uses m_log: the parameter log has been moved from by now.
  setWindowTitle(fromPath(m_log.filename()));
  // Closing destroys the window, even with a read still running; m_alive covers that case.
  setAttribute(Qt::WA_DeleteOnClose);
  resize(TextStyles::scaled(760), TextStyles::scaled(520));

  QFont mono = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  mono.setPixelSize(TextStyles::scaled(12));
  m_text->setFont(mono);
  m_text->setReadOnly(true);
  // Must come after setReadOnly(), which sets these flags itself and would drop selection by
  // keyboard.
  m_text->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  m_text->setLineWrapMode(QPlainTextEdit::NoWrap);
  m_text->setAccessibleName(tr("Log"));
  useSecondaryText(m_leftOut);

  auto* path = noteLabel();
  path->setText(shownPath(m_log));
  path->setToolTip(fromPath(m_log));
  path->show();
  useSecondaryText(path);

  m_find->setPlaceholderText(tr("Find in the log"));
  m_find->setAccessibleName(tr("Find in the log"));
  m_find->setClearButtonEnabled(true);
  auto* previous = new QPushButton(tr("Previous"));
  auto* next = new QPushButton(tr("Next"));
  auto* findRow = new QHBoxLayout(m_findBar);
  findRow->setContentsMargins(0, 0, 0, 0);
  findRow->addWidget(m_find, 1);
  findRow->addWidget(previous);
  findRow->addWidget(next);
  findRow->addWidget(m_notFound);
  m_notFound->hide();
  m_findBar->hide();

  auto* close = new QPushButton(tr("Close"));
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(m_openInEditor);
  buttons->addStretch();
  buttons->addWidget(m_copyAll);
  buttons->addWidget(close);
  m_openInEditor->setVisible(desktopOpensFiles());

  auto* column = new QVBoxLayout(this);
  const int margin = TextStyles::scaled(12);
  column->setContentsMargins(margin, margin, margin, margin);
  column->addWidget(path);
  column->addWidget(m_note);
  column->addWidget(m_leftOut);
  column->addWidget(m_text, 1);
  column->addWidget(m_findBar);
  column->addLayout(buttons);

  auto* findKey = new QShortcut(QKeySequence::Find, this);
  connect(findKey, &QShortcut::activated, this, [this] {
    m_findBar->show();
    m_find->setFocus(Qt::ShortcutFocusReason);
    m_find->selectAll();
  });
  auto* findNextKey = new QShortcut(QKeySequence::FindNext, this);
  connect(findNextKey, &QShortcut::activated, this, [this] { find(false); });
  auto* findPreviousKey = new QShortcut(QKeySequence::FindPrevious, this);
  connect(findPreviousKey, &QShortcut::activated, this, [this] { find(true); });
  connect(m_find, &QLineEdit::returnPressed, this,
          [this] { find(QGuiApplication::keyboardModifiers().testFlag(Qt::ShiftModifier)); });
  connect(m_find, &QLineEdit::textEdited, this, [this] {
    // Each letter typed looks again from the start of the current match.
    QTextCursor at = m_text->textCursor();
    at.setPosition(at.selectionStart());
    m_text->setTextCursor(at);
    find(false);
  });
  connect(previous, &QPushButton::clicked, this, [this] { find(true); });
  connect(next, &QPushButton::clicked, this, [this] { find(false); });
  connect(m_copyAll, &QPushButton::clicked, this,
          [this] { QGuiApplication::clipboard()->setText(m_text->toPlainText()); });
  connect(m_openInEditor, &QPushButton::clicked, this, &LogWindow::openInEditor);
  connect(close, &QPushButton::clicked, this, &QWidget::close);
  // The log's own changes, and its folder's, for a log removed and made anew.
  connect(m_watcher, &QFileSystemWatcher::fileChanged, this, &LogWindow::readOn);
  connect(m_watcher, &QFileSystemWatcher::directoryChanged, this, &LogWindow::readOn);
  m_watcher->addPath(fromPath(m_log.parent_path()));
  // Last, when the widgets and connections it relies on exist. This first read starts from a
  // default m_position.
  readOn();
}

LogWindow::~LogWindow() = default;

// Called at the start, on each change the watcher reports, and by showRead() for changes that came
// during a read. However many came, m_readAgain makes them one further read.
void LogWindow::readOn() {
  watch();
  // One read at a time; a change meanwhile is read once that one is shown.
  if (m_reading) {
    m_readAgain = true;
    return;
  }
  m_reading = true;
  // The background part works on copies of the path and the position and does not touch the
  // window. The window pointer is used only on the main thread, after alive.lock() has shown that
  // the window still exists. The executor is held by plain pointer and must outlive the read.
  const std::error_code error = m_executor.runInBackground(
      [executor = &m_executor, log = m_log, from = m_position, alive = std::weak_ptr<int>(m_alive), window = this] {
        LogExcerpt excerpt = readLog(log, from);
        executor->postToMain([alive, window, excerpt = std::move(excerpt)] {
          if (alive.lock()) window->showRead(excerpt);
        });
      });
  if (error) {
    // No read was started, so showRead() will not come to clear the flag. Left set, it would make
    // each later change wait for a read that does not exist.
    m_reading = false;
    showNote(tr("Could not read the log: %1").arg(QString::fromStdString(error.message())));
    emit shown();
  }
}

// The watcher drops a file that is removed or renamed. Every readOn() therefore adds the log again
// if it is there, which is how a log made anew is followed after the folder's change has been
// reported.
void LogWindow::watch() {
  const QString file = fromPath(m_log);
  if (!m_watcher->files().contains(file) && std::filesystem::exists(m_log)) m_watcher->addPath(file);
}

void LogWindow::showRead(const LogExcerpt& excerpt) {
  m_reading = false;
  switch (excerpt.outcome) {
    case LogExcerpt::Outcome::Missing:
      showNote(tr("There is no log at %1 now.").arg(shownPath(m_log)));
      // The next read starts over, as the first one did. The text already on the screen stays.
      m_position = {};
      break;
    case LogExcerpt::Outcome::Failed:
      showNote(tr("Could not read the log at %1.").arg(shownPath(m_log)));
      m_position = {};
      break;
    case LogExcerpt::Outcome::Read:
      // A note about an earlier failed read goes once a read succeeds; the message from
      // openInEditor() is still true and stays.
      if (m_note->text() != m_openFailure) m_note->hide();
      if (excerpt.fresh) {
        m_text->setPlainText(QString::fromStdString(excerpt.text));
        m_leftOut->setVisible(excerpt.leftOut > 0);
        m_leftOut->setText(tr("The first %1 of the log are left out: this is its end.")
                               .arg(QLocale().formattedDataSize(static_cast<qint64>(excerpt.leftOut))));
        scrollToEnd(m_text);
      } else if (!excerpt.text.empty()) {
        // Kept at the end while the reader is there, else where it reads.
        const bool atEnd = m_text->verticalScrollBar()->value() == m_text->verticalScrollBar()->maximum();
        QTextCursor end(m_text->document());
        end.movePosition(QTextCursor::End);
        end.insertText(QString::fromStdString(excerpt.text));
        if (atEnd) scrollToEnd(m_text);
      }
      m_position = excerpt.position;
      break;
  }
  emit shown();
  // Runs after m_reading is cleared and m_position has moved on, so the new read really starts and
  // continues where this one ended.
  if (m_readAgain) {
    m_readAgain = false;
    readOn();
  }
}

void LogWindow::showNote(const QString& text) {
  m_note->setText(text);
  m_note->show();
}

// Searches from the text cursor, and a match becomes the new selection, so repeated calls step
// through the matches. An empty search counts as found, which hides the "Not found" label.
void LogWindow::find(bool backwards) {
  const QString wanted = m_find->text();
  const QTextDocument::FindFlags flags = backwards ? QTextDocument::FindBackward : QTextDocument::FindFlags();
  bool found = wanted.isEmpty() || m_text->find(wanted, flags);
  if (!found) {
    // Round the end to the other side, as a search field does.
    QTextCursor from(m_text->document());
    from.movePosition(backwards ? QTextCursor::End : QTextCursor::Start);
    const QTextCursor before = m_text->textCursor();
    m_text->setTextCursor(from);
    found = m_text->find(wanted, flags);
    // Puts the cursor and selection back where the reader had them, as the second attempt had
    // moved them to one end of the log.
    if (!found) m_text->setTextCursor(before);
  }
  m_notFound->setVisible(!found);
}

void LogWindow::openInEditor() {
  if (openOnDesktop(m_log)) return;
  // Stored before it is shown, because showRead() recognises this note by comparing texts. The
  // button then stays hidden for the rest of this window's life.
  m_openFailure = tr("The desktop could not open %1.").arg(shownPath(m_log));
  showNote(m_openFailure);
  m_openInEditor->hide();
}

}  // namespace verrowin
