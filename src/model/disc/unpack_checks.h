// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>

#include "model/status.h"
#include "platform/tree_walk.h"

namespace verrowin {

// The checks made before an unpack starts, each nothing when it passes and
// the status for the user otherwise; none touches anything.

// The tool is there to start; `provider` names what the user installs to
// get it.
std::optional<Status> missingTool(const std::filesystem::path& tool, const std::string& provider);

// The build kit's interpreter is there to start.
std::optional<Status> missingKitInterpreter(const std::filesystem::path& kit);

// The support folder can be written to, and its file system has room for
// `needed` bytes and a margin that keeps the settings and logs writable.
std::optional<Status> roomToUnpack(const std::filesystem::path& support, std::uint64_t needed);

// The folder cannot be written to, for the system's reason.
Status cannotWriteTo(const std::filesystem::path& folder, std::error_code error);
// "Could not remove …", for a tree the launcher could not take away.
Status couldNotRemove(const TreeFailure& failure);
// The new disc is in place, the one it replaced is not all gone.
Status oldDiscNotRemoved(const TreeFailure& failure);

// A child that could not start: a missing program named with what
// provides it, any other reason in the system's words.
Status couldNotStart(const std::filesystem::path& tool, const std::string& provider, std::error_code error);

}  // namespace verrowin
