// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "model/current_work.h"
#include "model/status.h"
#include "model/system_tools.h"

namespace verrowin {

class OldDisc;

// One unpack, as the background thread runs it under the support folder's
// lock, which every child doing the work keeps too.
struct UnpackJob {
  std::filesystem::path image;
  std::filesystem::path disc;
  std::string chosenDisc;  // the settings' cd=, which may name the disc folder
  WorkHandle work;
};

struct UnpackOutcome {
  bool unpacked = false;  // the new disc is in the disc folder
  // The failure; beside a done unpack, what went wrong after it.
  std::optional<Status> status;
  // The disc it replaced, put aside for its removal.
  std::shared_ptr<OldDisc> oldDisc;
};

// The build kit unpacks the image (an .iso, or a .zip holding one) into
// the disc folder; the kit owns that replace.
UnpackOutcome unpackWithKit(const std::filesystem::path& kit, const UnpackJob& job);

// bsdtar unpacks the image into a staging folder beside the disc folder,
// which takes the disc folder's place only once the whole image is in and
// TOLVANE.EXE lies directly in it. Until then the old disc stays as it was.
UnpackOutcome unpackWithTools(const SystemTools& tools, const UnpackJob& job);

}  // namespace verrowin
