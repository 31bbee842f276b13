// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QIcon>

namespace verrowin {

// The hat mark as the application's icon, in the sizes the build rendered
// from its SVG (the same pictures the desktop entry's icon uses).
QIcon applicationIcon();

}  // namespace verrowin
