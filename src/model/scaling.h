// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace verrowin {

// How the picture is scaled to the screen.
enum class Scaling { Smooth, Sharp, Crt, Nearest, Integer };

inline constexpr std::array<Scaling, 5> allScalings = {Scaling::Smooth, Scaling::Sharp, Scaling::Crt, Scaling::Nearest,
                                                       Scaling::Integer};

// The value stored under the "scale" key; also the case's identity.
std::string_view rawValue(Scaling scaling);
// The case whose raw value is exactly the text (case-sensitive).
std::optional<Scaling> scalingFromRawValue(std::string_view text);
// The name the scaling picker shows.
std::string_view label(Scaling scaling);

}  // namespace verrowin
