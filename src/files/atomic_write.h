// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <ctime>
#include <filesystem>
#include <string_view>
#include <system_error>

namespace verrowin {

// Replaces the file with the given bytes so that a reader sees the old file
// or the new one, never a part: a temporary file in the same folder is
// written, synced and renamed over the old one, then the folder is synced.
// The folder is created first when missing. On failure the old file stays
// as it was and no temporary file is left behind. Temporary files that
// writers which no longer exist left beside the file are removed first.
std::error_code writeAtomically(const std::filesystem::path& path, std::string_view bytes);
// The same, the new file's modification time set to `modified`.
std::error_code writeAtomically(const std::filesystem::path& path, std::string_view bytes, timespec modified);

// Writes all the bytes to the descriptor, going on after a short write or
// an interruption.
std::error_code writeAll(int fd, std::string_view bytes);

// Keeps the current bytes of the file at `path` as `path` + ".bak" (hard
// link where possible, a copy otherwise), replacing an older backup.
std::error_code keepBackup(const std::filesystem::path& path);

}  // namespace verrowin
