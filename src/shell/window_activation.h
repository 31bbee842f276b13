// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

class QWidget;

namespace verrowin {

// Brings the window to the front and gives it the keyboard, as far as the
// desktop lets an application do so: on X11 it is raised and activated; a
// Wayland compositor activates it only with the token the desktop gave the
// later start, and without one the window asks for attention instead.
void bringForward(QWidget* window, const QString& activationToken);

}  // namespace verrowin
