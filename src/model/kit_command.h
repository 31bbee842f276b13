#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "platform/child_process.h"

namespace verrowin {

// One command of the build kit: its interpreter running its script with
// the command and operands, each one argument.
ChildSpec kitCommand(const std::filesystem::path& kit, const std::vector<std::string>& arguments);

}  // namespace verrowin
