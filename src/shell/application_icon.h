// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QIcon>

namespace verrowin {

// The hat mark as the window's icon, in the small sizes the build rendered
// from its SVG (the same pictures the desktop entry's icon uses at those
// sizes).
QIcon applicationIcon();

}  // namespace verrowin
