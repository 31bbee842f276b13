// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "platform/child_process.h"

namespace verrowin {

// One command of the build kit: its interpreter, isolated, running the kit
// script with these arguments.
ChildSpec kitCommand(const std::filesystem::path& kit, const std::vector<std::string>& arguments);

}  // namespace verrowin
