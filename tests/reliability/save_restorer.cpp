// SPDX-License-Identifier: GPL-3.0-or-later
// Restores two backups of the saves in turn, for ever, as a real process
// the test kills amid a restore:
//
//   save_restorer FIRST SECOND   one byte on standard output before each
//                                restore
//
// Exits 1 as soon as a restore fails.
#include <unistd.h>

#include <chrono>
#include <cstdio>

#include "files/save_backups.h"

int main(int argc, char** argv) {
  if (argc != 3) return 2;
  for (int turn = 0;; turn ^= 1) {
    const char byte = '.';
    if (::write(STDOUT_FILENO, &byte, 1) != 1) return 2;
    if (std::error_code error = verrowin::restoreSaveBackup(verrowin::Locations::fromEnvironment(), argv[1 + turn],
                                                            std::chrono::system_clock::now())) {
      std::fprintf(stderr, "save_restorer: %s\n", error.message().c_str());
      return 1;
    }
  }
}
