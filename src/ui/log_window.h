// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>
#include <filesystem>
#include <memory>

#include "files/log_excerpt.h"

class QFileSystemWatcher;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace verrowin {

class Executor;

// A log read inside the launcher, for a desktop that has no program to
// show it: its last 4 MiB in a monospace face, selectable and searchable
// (Ctrl+F), Copy All, and Open in Editor while the desktop has not failed
// to open a file. It follows the log as it grows, and starts again when
// the log is made anew by the next build. Every read runs in the
// background; the window shows what each one hands back.
class LogWindow final : public QWidget {
  Q_OBJECT

 public:
  LogWindow(Executor& executor, std::filesystem::path log, QWidget* parent = nullptr);
  ~LogWindow() override;

  const std::filesystem::path& log() const { return m_log; }
  QPlainTextEdit* text() const { return m_text; }
  QLabel* leftOutNote() const { return m_leftOut; }
  // Says when the log is missing, cannot be read or opened elsewhere.
  QLabel* note() const { return m_note; }
  QLineEdit* findField() const { return m_find; }
  QPushButton* copyAllButton() const { return m_copyAll; }
  QPushButton* openInEditorButton() const { return m_openInEditor; }

 signals:
  // A read's outcome is on the screen.
  void shown();

 private:
  void readOn();
  void showRead(const LogExcerpt& excerpt);
  void watch();
  void showNote(const QString& text);
  void find(bool backwards);
  void openInEditor();

  Executor& m_executor;
  // Gone with the window: a read that ends later is not shown.
  std::shared_ptr<int> m_alive = std::make_shared<int>(0);
  const std::filesystem::path m_log;
  LogPosition m_position;
  bool m_reading = false;
  bool m_readAgain = false;
  QFileSystemWatcher* m_watcher;
  QLabel* m_leftOut;
  QLabel* m_note;
  QString m_openFailure;  // stays, where a read's note gives way
  QPlainTextEdit* m_text;
  QWidget* m_findBar;
  QLineEdit* m_find;
  QLabel* m_notFound;
  QPushButton* m_copyAll;
  QPushButton* m_openInEditor;
};

}  // namespace verrowin
