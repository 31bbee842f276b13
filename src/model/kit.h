// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/child_process.h"

namespace verrowin {

// One command of the build kit: its interpreter, isolated, running the kit
// script with these arguments.
ChildSpec kitCommand(const std::filesystem::path& kit, const std::vector<std::string>& arguments);

// One command of the build kit, waited for (off the main thread), its
// output in the log when a path is given; -1 when it cannot start.
ExitStatus runKit(const std::filesystem::path& kit, const std::vector<std::string>& arguments,
                  const std::optional<std::filesystem::path>& log);

}  // namespace verrowin
