// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <optional>

#include "model/status.h"

namespace verrowin {

// The refusal of a path the system cannot open whatever it names: longer
// than PATH_MAX, or with a part longer than NAME_MAX. Every call on it
// fails with ENAMETOOLONG, which would otherwise read as a missing file.
std::optional<Status> refusalOfTooLongPath(const std::filesystem::path& path);

}  // namespace verrowin
