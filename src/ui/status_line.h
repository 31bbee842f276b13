// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>
#include <filesystem>
#include <optional>

#include "model/status.h"

namespace verrowin {

class LinkButton;
class StatusText;
class SymbolView;

// The model's status in the user's language: its pattern looked up under
// the context "Status", then its arguments put in.
QString translated(const Status& status);

// The footer's status: a quiet note in small dimmed text, or a failure
// with a mark, in text strong enough to read, selectable; a failure with a
// log behind it offers "Open Log", which asks for the log's window, and
// names the log in its tooltip, and every failure "Copy a Report for Help".
class StatusLine final : public QWidget {
  Q_OBJECT

 public:
  explicit StatusLine(QWidget* parent = nullptr);

  // The status, or the hint when it has no text.
  void showStatus(const Status& status, const std::optional<std::filesystem::path>& log, const QString& hint);

  StatusText* text() const { return m_text; }
  SymbolView* mark() const { return m_mark; }
  LinkButton* openLogButton() const { return m_openLog; }
  LinkButton* reportButton() const { return m_report; }

 signals:
  void logAsked(const QString& log);

 private:
  StatusText* m_text;
  SymbolView* m_mark;
  LinkButton* m_openLog;
  LinkButton* m_report;
  QString m_log;
};

}  // namespace verrowin
