// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace verrowin {

// Where a program is looked for when it is not at its usual place: in a
// sandbox first /app/bin, where the application brings its own programs,
// then the folders of the PATH given.
std::vector<std::filesystem::path> toolFolders(std::string_view searchPath, bool sandboxed);

// The program at its usual place when it is there, else the first
// executable of the same name in the folders; the usual place when there
// is none, so that starting it fails as before.
std::filesystem::path toolPath(const std::filesystem::path& usual, const std::vector<std::filesystem::path>& folders);

// Both, for this process: its PATH, and whether it is in a sandbox.
std::filesystem::path systemTool(const std::filesystem::path& usual);

// The PATH a build with make runs with: in a sandbox /app/bin first.
std::string buildSearchPath(bool sandboxed);

}  // namespace verrowin
