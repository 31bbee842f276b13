// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "model/status.h"
#include "model/system_tools.h"

namespace verrowin {

// The background half of taking a disc image in. Each returns nothing on
// success and the status text for the user otherwise; each blocks until its
// child processes have ended.

// The build kit unpacks the image (an .iso, or a .zip holding one) into the
// disc folder itself.
std::optional<Status> unpackWithKit(const std::filesystem::path& kit, const std::filesystem::path& image,
                                    const std::filesystem::path& disc);

// bsdtar unpacks whatever it is given into a fresh disc folder; the result
// counts only when TOLVANE.EXE then lies directly in it.
std::optional<Status> unpackWithTools(const SystemTools& tools, const std::filesystem::path& image,
                                      const std::filesystem::path& disc);

}  // namespace verrowin
