// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <optional>

#include "platform/tree_walk.h"

namespace verrowin {

// Removes the tree, whatever an unpack may have left in it: read-only
// folders, any depth. Links are removed, never followed, and a mount
// inside stops the removal rather than being emptied. Nothing when done
// (also when there was nothing to remove); where and why it stopped
// otherwise.
std::optional<TreeFailure> removeTree(const std::filesystem::path& root);

}  // namespace verrowin
