// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <system_error>

#include "platform/tree_walk.h"

namespace verrowin {

// The folders an unpack without a kit works with, all beside the disc
// folder and so on its file system: the new disc grows in `staging` and
// is swapped into place only once whole.
struct DiscPlaces {
  explicit DiscPlaces(const std::filesystem::path& disc);
  std::filesystem::path disc;
  std::filesystem::path staging;
  // Where the old disc waits for its removal when the file system cannot
  // exchange two folders in one step.
  std::filesystem::path replaced;
};

// What stands in the disc folder's place. The launcher replaces only what
// it made: a folder holding its marker, or one from before there were
// markers, which the settings name (`chosen`) and which holds TOLVANE.EXE.
// A link in its place is replaced itself; what it points to stays.
enum class DiscPlace { Free, Replaceable, Foreign };
DiscPlace whatStandsAt(const std::filesystem::path& disc, const std::string& chosen);

// Writes the marker into a folder the launcher made.
std::error_code markAsOurs(const std::filesystem::path& folder);

// Clears what a killed launcher left of an unpack; only ever called under
// the support folder's lock. An old disc that was already moved aside
// but not yet replaced goes back into place.
std::optional<TreeFailure> clearLeftovers(const DiscPlaces& places);

// Whether a killed launcher left anything of an unpack, looked at without
// the lock.
bool hasLeftovers(const DiscPlaces& places);

// Makes the empty, marked staging folder, open to its owner alone until
// the unpack is done.
std::error_code makeStaging(const DiscPlaces& places);

// Removes what must not outlive an unpack: device nodes, FIFOs and sockets.
std::optional<TreeFailure> removeSpecialFiles(const std::filesystem::path& folder);

// Puts the staged disc in the disc folder's place in one rename, then
// removes the old disc. `swapped` tells whether the new disc is in place;
// a failure after that is the old disc's removal.
struct Swap {
  bool swapped = false;
  std::optional<TreeFailure> failure;
};
Swap swapIntoPlace(const DiscPlaces& places);

}  // namespace verrowin
