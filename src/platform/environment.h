// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace verrowin {

// The value of one of our environment variables, if set.
std::optional<std::string> environmentValue(const char* name);

// Our own environment as "NAME=value" entries, with one variable set to the
// given value (added when missing, replaced when present).
std::vector<std::string> environmentWith(std::string_view name, std::string_view value);

}  // namespace verrowin
