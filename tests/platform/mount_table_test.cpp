// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/mount_table.h"

#include <gtest/gtest.h>

#include "support/files.h"
#include "support/temp_folder.h"

namespace verrowin {
namespace {

namespace fs = std::filesystem;

// Checks which mount points are picked from a table in the format of Linux's mountinfo. Disc file
// systems count wherever they are mounted, other file systems only below the folders for removable
// media, and the result keeps the table's order.
TEST(MountTable, ListsDiscFileSystemsAndRemovableMediaOnce) {
  testing::TempFolder folder;
  const fs::path table = folder / "mountinfo";
  // "\\040" is the table's octal escape for a space. The vfat stick is listed for its place below
  // /media, whereas /media itself and /mediafiles/x are not below it. /home/ann/iso is mounted
  // twice but listed once.
  testing::writeFile(table,
                     "22 1 8:1 / / rw,relatime shared:1 - ext4 /dev/sda1 rw\n"
                     "30 22 0:5 / /proc rw - proc proc rw\n"
                     "40 22 11:0 / /run/media/ann/GAME\\040DISC ro,nosuid shared:9 - iso9660 /dev/sr0 ro\n"
                     "41 22 8:17 / /media/ann/STICK rw,nosuid shared:10 - vfat /dev/sdb1 rw\n"
                     "42 22 11:1 / /mnt/dvd ro shared:11 - udf /dev/sr1 ro\n"
                     "43 22 8:2 / /media rw shared:12 - ext4 /dev/sda2 rw\n"
                     "44 22 8:3 / /mediafiles/x rw shared:13 - ext4 /dev/sda3 rw\n"
                     "45 22 8:4 / /home/ann/iso ro shared:14 - iso9660 /dev/loop0 ro\n"
                     "46 45 8:4 / /home/ann/iso ro shared:15 - iso9660 /dev/loop1 ro\n");
  EXPECT_EQ(mediaMountPoints(table),
            (std::vector<fs::path>{"/run/media/ann/GAME DISC", "/media/ann/STICK", "/mnt/dvd", "/home/ann/iso"}));
}

TEST(MountTable, UnreadableTableListsNothing) {
  testing::TempFolder folder;
  EXPECT_TRUE(mediaMountPoints(folder / "missing").empty());
  // A folder can be opened but not read as a file, so this fails at a later step than the missing
  // table does.
  EXPECT_TRUE(mediaMountPoints(folder.path()).empty());
}

}  // namespace
}  // namespace verrowin
