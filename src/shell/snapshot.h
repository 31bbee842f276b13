// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>
#include <optional>

class QWidget;

namespace verrowin {

class LauncherModel;

// The argument after the first one equal to the flag, if one follows it.
std::optional<QString> argumentAfter(const QStringList& arguments, const QString& flag);

// The path after the first "--snapshot", if one follows it.
std::optional<QString> snapshotPath(const QStringList& arguments);

// Writes the window's content to the path as a PNG, at the screen's pixel
// density. Nothing is reported: without a window, or when the file cannot
// be written, no file is made.
void writeSnapshot(QWidget* window, const QString& path);

// After the delay: the snapshot of the first window the application shows,
// then the application quits, whatever happened.
void scheduleSnapshot(const QString& path, int delayMilliseconds = 1500);

// The snapshot of the first window once the model's status begins with
// the text (the English status, or its beginning, so that a script
// pictures a state however long the way to it takes) and the model has
// settled: the engine check answered, and the
// work under way has shown how far it is. Then the application quits, also
// when that state has not come within a minute, then without a picture.
void scheduleSnapshotAt(LauncherModel& model, const QString& path, const QString& status);

}  // namespace verrowin
