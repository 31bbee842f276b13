// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>
#include <optional>

class QWidget;

namespace verrowin {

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

}  // namespace verrowin
