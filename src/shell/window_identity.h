// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPoint>
#include <QString>
#include <filesystem>

namespace verrowin {

// What tells two launchers on two support folders apart: the title names
// a support folder that is not the default one before the game's name,
// and such a window opens a step or a few (by its folder) down and to the
// right of the centre, so that it does not hide the other exactly.
QString windowTitleFor(const std::filesystem::path& support, const std::filesystem::path& defaultSupport);
QPoint openingOffsetFor(const std::filesystem::path& support, const std::filesystem::path& defaultSupport);

}  // namespace verrowin
