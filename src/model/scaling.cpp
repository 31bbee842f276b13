// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/scaling.h"

#include "model/status.h"

namespace verrowin {
namespace {

// Ties each scaling to its stored word and its picker label in one table. Two lookups index it by
// the enum's value; the way back from a stored word scans it.
struct ScalingNames {
  Scaling scaling;
  std::string_view raw;
  std::string_view label;
};

// The rows must follow the enum's order, because namesOf indexes by value: Crt is 2, so it has to
// be the third row.
constexpr std::array<ScalingNames, 5> names = {{
    {Scaling::Smooth, "smooth", MODEL_TEXT("Scaling", "Smooth")},
    {Scaling::Sharp, "sharp", MODEL_TEXT("Scaling", "Sharp")},
    {Scaling::Crt, "crt", MODEL_TEXT("Scaling", "CRT monitor")},
    {Scaling::Nearest, "nearest", MODEL_TEXT("Scaling", "Blocky pixels")},
    {Scaling::Integer, "integer", MODEL_TEXT("Scaling", "Whole multiples only")},
}};

const ScalingNames& namesOf(Scaling scaling) { return names[static_cast<std::size_t>(scaling)]; }

}  // namespace

std::string_view rawValue(Scaling scaling) { return namesOf(scaling).raw; }

std::string_view label(Scaling scaling) { return namesOf(scaling).label; }

std::optional<Scaling> scalingFromRawValue(std::string_view text) {
  for (const ScalingNames& entry : names) {
    if (entry.raw == text) return entry.scaling;
  }
  // The caller picks the fallback for an unknown word.
  return std::nullopt;
}

}  // namespace verrowin
