// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStringList>
#include <filesystem>
#include <optional>

namespace verrowin {

// The path the launcher was started with, to take in as a drop: the first
// argument after the program's name that is neither a flag nor the value
// of "--snapshot" or "--snapshot-when". A file: URL stands for its local path; a relative path
// is taken against the working folder. The other arguments are ignored.
std::optional<std::filesystem::path> discArgument(const QStringList& arguments);

}  // namespace verrowin
