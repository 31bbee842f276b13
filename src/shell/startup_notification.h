// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

class QWidget;

namespace verrowin {

// Ends the X11 startup notification that a later start was given (its
// DESKTOP_STARTUP_ID), since that start quits without a window of its own
// and the desktop would show it starting until it gives up. Qt ends only
// its own process's; another's takes the protocol's "remove" message,
// sent here as its _NET_STARTUP_INFO client messages to the root window,
// from the launcher's window. Nothing off X11, or without an id.
void endStartupNotification(const QWidget* window, const QString& startupId);

}  // namespace verrowin
