// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>

#include "platform/child_process.h"

namespace verrowin {

// What an image's own listing tells before anything is unpacked.
struct DiscListing {
  bool holdsGame = false;   // TOLVANE.EXE at its top, in any case
  bool holdsImage = false;  // an .iso or .img at its top, as in a .zip of one
  // The bytes of its files, and what they take once unpacked, each
  // rounded up to whole blocks (as is every other entry).
  std::uint64_t fileBytes = 0;
  std::uint64_t unpackedBytes = 0;
};

// Reads a listing as `bsdtar -tv` prints it in the C locale, each entry's
// name taken from the same line of `names`, as `bsdtar -t` prints them.
// None when the two do not match line for line.
std::optional<DiscListing> readListing(std::string_view longForm, std::string_view names);

struct ListingRun {
  RunResult run;
  std::optional<DiscListing> listing;  // when bsdtar listed the whole image
  std::string errors;                  // the start of what bsdtar said on failing
};

// Lists the image with bsdtar, twice (the long form, then the names), which
// reads an image's directories only; off the main thread.
ListingRun listImage(const std::filesystem::path& bsdtar, const std::filesystem::path& image,
                     const Cancellation* cancellation);

}  // namespace verrowin
