// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <memory>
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
  // Where a replaced disc goes to be removed after the swap: ".disc-old-N".
  std::string oldPrefix;
};

// A replaced disc moved aside under a name of its own, held (a lock on
// the folder itself) for as long as this object lives, so that no
// clean-up removes it at the same time as we do.
class OldDisc {
 public:
  OldDisc(std::filesystem::path path, int held) : m_path(std::move(path)), m_held(held) {}
  ~OldDisc();
  OldDisc(const OldDisc&) = delete;
  OldDisc& operator=(const OldDisc&) = delete;

  const std::filesystem::path& path() const { return m_path; }
  // Removes it at the idle I/O class, so that the disk serves whatever
  // else runs first; on the calling thread, which keeps that class.
  std::optional<TreeFailure> removeAtIdlePriority() const;

 private:
  std::filesystem::path m_path;
  int m_held;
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
// but not yet replaced goes back into place; replaced discs that no one
// is removing go.
std::optional<TreeFailure> clearLeftovers(const DiscPlaces& places);

// Whether a killed launcher left anything of an unpack, looked at without
// the lock.
bool hasLeftovers(const DiscPlaces& places);

// Makes the empty, marked staging folder, open to its owner alone until
// the unpack is done.
std::error_code makeStaging(const DiscPlaces& places);

// Removes what must not outlive an unpack: device nodes, FIFOs and sockets.
std::optional<TreeFailure> removeSpecialFiles(const std::filesystem::path& folder);

// Puts the staged disc in the disc folder's place in one rename, and the
// old disc aside for its removal. `swapped` tells whether the new disc is
// in place; a failure after that is the old disc's removal, done at once
// when it could not be put aside.
struct Swap {
  bool swapped = false;
  std::optional<TreeFailure> failure;
  std::shared_ptr<OldDisc> old;
};
Swap swapIntoPlace(const DiscPlaces& places);

}  // namespace verrowin
