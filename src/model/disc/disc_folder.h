// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string_view>

namespace verrowin {

// Whether the folder directly holds the game's TOLVANE.EXE, in any case.
bool isDisc(std::string_view path);

}  // namespace verrowin
