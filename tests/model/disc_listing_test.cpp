// SPDX-License-Identifier: GPL-3.0-or-later
// What the real bsdtar's listing of a real image says about it, for the
// entries whose long listing is ambiguous: links and names that read like
// one.
#include <gtest/gtest.h>

#include <vector>

#include "model/disc/bsdtar.h"
#include "support/disc_images.h"
#include "support/files.h"
#include "support/temp_folder.h"

namespace verrowin::testing {
namespace {

namespace fs = std::filesystem;

// One entry of an image's content: a file, or a second name (hard or
// symbolic) of the file `target`.
struct Entry {
  enum Kind { File, HardLink, SymbolicLink } kind;
  const char* name;
  const char* target = "";
};

void make(const fs::path& content, const Entry& entry) {
  switch (entry.kind) {
    case Entry::File:
      return writeFile(content / entry.name, "MZ game");
    case Entry::HardLink:
      return fs::create_hard_link(content / entry.target, content / entry.name);
    case Entry::SymbolicLink:
      return fs::create_symlink(entry.target, content / entry.name);
  }
}

TEST(DiscListing, TakesEachNameWholeWhateverItHolds) {
  struct Row {
    const char* name;
    const char* format;
    std::vector<Entry> entries;
    bool holdsGame;
    bool holdsImage;
  };
  const Row rows[] = {
      // An ISO stores the file once and lists its second name as "TOLVANE.EXE link to AAA.EXE".
      {"the game as an ISO's second name of a file",
       "iso9660",
       {{Entry::File, "AAA.EXE"}, {Entry::HardLink, "TOLVANE.EXE", "AAA.EXE"}},
       true,
       false},
      {"the game as a tar's hard link",
       "pax",
       {{Entry::File, "AAA.EXE"}, {Entry::HardLink, "TOLVANE.EXE", "AAA.EXE"}},
       true,
       false},
      {"an image as a tar's hard link",
       "pax",
       {{Entry::File, "a.bin"}, {Entry::HardLink, "DISC.ISO", "a.bin"}},
       false,
       true},
      {"a link to the game under another name",
       "iso9660",
       {{Entry::File, "TOLVANE.EXE"}, {Entry::HardLink, "ZZZ.EXE", "TOLVANE.EXE"}},
       true,
       false},
      {"the game as a symbolic link",
       "pax",
       {{Entry::File, "AAA.EXE"}, {Entry::SymbolicLink, "TOLVANE.EXE", "AAA.EXE"}},
       false,
       false},
      {"a name holding \" -> \"", "iso9660", {{Entry::File, "TOLVANE.EXE -> X"}}, false, false},
      {"a name holding \" link to \"", "pax", {{Entry::File, "TOLVANE.EXE link to X"}}, false, false},
      {"the game below the top", "pax", {{Entry::File, "DATA/TOLVANE.EXE"}}, false, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    TempFolder folder;
    const fs::path content = folder / "content";
    fs::create_directories(content);
    for (const Entry& entry : row.entries) make(content, entry);
    const fs::path image = folder / "image";
    ASSERT_EQ(run("/usr/bin/bsdtar", {"-cf", image.string(), "--format", row.format, "-C", content.string(), "."}), 0);
    const ListingRun listed = listImage("/usr/bin/bsdtar", image, nullptr);
    ASSERT_TRUE(listed.listing);
    EXPECT_EQ(listed.listing->holdsGame, row.holdsGame);
    EXPECT_EQ(listed.listing->holdsImage, row.holdsImage);
  }
}

}  // namespace
}  // namespace verrowin::testing
