// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace verrowin::testing {

// What stands under a folder, to prove that nothing was lost: each entry's
// path below the folder with its kind and, for a file, its bytes (the size
// and the first bytes of a large one). Links are not followed.
using TreeSnapshot = std::map<std::string, std::string>;
TreeSnapshot snapshotOf(const std::filesystem::path& root);

// The entries of `before` whose path does not start with one of the
// prefixes and that `after` lacks or holds otherwise, and the entries that
// `after` adds outside those prefixes; empty when nothing else changed.
std::string changesBetween(const TreeSnapshot& before, const TreeSnapshot& after,
                           const std::vector<std::string>& mayChange = {});

// changesBetween the support folder as it was and as it is now, leaving
// out the lock's file as well, which whoever takes the lock first makes,
// and the saves' backups, which every game adds to.
std::string supportChangesSince(const std::filesystem::path& support, const TreeSnapshot& before,
                                std::vector<std::string> mayChange = {});

}  // namespace verrowin::testing
