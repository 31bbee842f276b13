// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>
#include <filesystem>
#include <optional>

#include "model/settings.h"

namespace verrowin {

class LauncherModel;

// What the running launcher adds to a report: what it knows now.
struct ReportSession {
  QString platform;      // Qt's platform plugin, or why there is none
  QString engineAnswer;  // the latest check's answer
  QString status;        // the last status, in English
};

// The report for help, as plain text: what it holds at its top, then the
// launcher's version, the system, Qt, the disc, the kit, the engine, the
// ten settings, the last 60 lines of the latest build log and of
// game.log, and the last status. The home folder is written as "~" and
// the user's name is masked throughout.
QString helpReport(const Settings& settings, const ReportSession& session);

// The same for the running model.
QString helpReport(const LauncherModel& model);

// "Copy a Report for Help": the report to the clipboard and, through the
// model, into report.txt, the status saying both.
void copyReportForHelp(LauncherModel& model);

// For the command line, without a window: the settings from their file.
QString helpReportWithoutWindow();

// The name in the kit's kit.json; "(unknown)" when that file is missing,
// is not JSON or is too large to be one.
QString kitName(const std::filesystem::path& kit);

// The text with the home folder at a path's start written as "~" and each
// whole-word occurrence of the user's login or full name as "<user>".
QString withoutPrivateNames(const QString& text, const QString& home, const QStringList& names);

}  // namespace verrowin
