// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>
#include <filesystem>
#include <optional>

namespace verrowin {

// What a start was asked to do.
enum class LaunchMode {
  Window,   // the launcher's window
  Help,     // --help: the usage, on standard output
  Version,  // --version
  Report,   // --report: the report for help, on standard output
  LogPump,  // --log-pump LOGFILE: standard input copied into the log
  Misused,  // an option we do not know, or one without its value
};

struct CommandLine {
  LaunchMode mode = LaunchMode::Window;
  // The path to take in as a drop: a file: URL stands for its local path, a
  // relative path is taken against the working folder.
  std::optional<std::filesystem::path> disc;
  std::optional<QString> snapshot;               // --snapshot PATH
  std::optional<QString> snapshotWhen;           // --snapshot-when TEXT
  std::optional<std::filesystem::path> logFile;  // --log-pump's LOGFILE
  QString misuse;                                // what was wrong, in one sentence
};

// Reads the arguments as given to main(), before Qt takes its own out of
// them: Qt's options (-platform NAME, -display HOST, -session ID, …) pass
// with their values, and everything after "--" is a path. An unknown
// option is a misuse whatever comes with it; else --help wins over
// --version, and both over the other modes.
CommandLine parseCommandLine(const QStringList& arguments);

// The text --help prints, in the user's language when we ship it.
QString helpText();

// "verrowin-launcher VERSION".
QString versionText();

// "Unknown option “--name”."
QString unknownOptionText(const QString& option);

// The one line that says what was misused, and where to look.
QString misuseText(const QString& misuse);

}  // namespace verrowin
