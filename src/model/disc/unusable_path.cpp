// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/disc/unusable_path.h"

#include <limits.h>

#include <algorithm>

namespace verrowin {

// Judges the path by its byte lengths alone, without asking the file system. PATH_MAX includes the
// terminating null, so that very length is refused, while a part of exactly NAME_MAX bytes passes.
std::optional<Status> refusalOfTooLongPath(const std::filesystem::path& path) {
  const bool tooLong = path.native().size() >= PATH_MAX ||
                       std::any_of(path.begin(), path.end(),
                                   [](const std::filesystem::path& part) { return part.native().size() > NAME_MAX; });
  if (!tooLong) return std::nullopt;
  return Status::failure(MODEL_TEXT("Status", "That path is too long to use."));
}

}  // namespace verrowin
