// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <vector>

namespace verrowin {

// Where the mounted file systems that may be a game disc lie, from a mount
// table in the kernel's mountinfo format (/proc/self/mountinfo): every
// iso9660 or udf file system, and any file system of removable media as
// desktops mount them, under /media or /run/media. Each mount point once,
// in the table's order; none when the table cannot be read.
std::vector<std::filesystem::path> mediaMountPoints(const std::filesystem::path& mountTable);

}  // namespace verrowin
