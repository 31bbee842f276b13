// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A game disc of random files for the benchmarks that unpack one.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <span>
#include <string>
#include <vector>

#include "platform/child_process.h"

namespace verrowin::bench {

struct FileKind {
  int count;
  std::size_t size;
};

// The kinds' files, numbered on across the kinds, in folders of twenty,
// the same bytes at every run, and the game's executable.
inline void makeDiscContent(const std::filesystem::path& folder, std::span<const FileKind> kinds) {
  std::mt19937_64 random(1996);
  int index = 0;
  for (const FileKind& kind : kinds) {
    std::vector<std::uint64_t> block(kind.size / sizeof(std::uint64_t));
    for (int i = 0; i < kind.count; ++i, ++index) {
      const std::filesystem::path file =
          folder / ("DATA" + std::to_string(index / 20)) / ("FILE" + std::to_string(index) + ".DAT");
      std::filesystem::create_directories(file.parent_path());
      for (std::uint64_t& word : block) word = random();
      std::ofstream(file, std::ios::binary)
          .write(reinterpret_cast<const char*>(block.data()),
                 static_cast<std::streamsize>(block.size() * sizeof(std::uint64_t)));
    }
  }
  std::ofstream(folder / "TOLVANE.EXE") << "MZ";
}

// The folder packed into an ISO 9660 image with Rock Ridge and Joliet, as
// discs are mastered: by xorriso when it is installed, by bsdtar otherwise
// (which says so); false when it fails.
inline bool packIso(const std::filesystem::path& content, const std::filesystem::path& image) {
  ChildSpec command;
  if (std::filesystem::exists("/usr/bin/xorriso")) {
    command.executable = "/usr/bin/xorriso";
    command.arguments = {"-as", "mkisofs", "-quiet", "-R", "-J", "-o", image.string(), content.string()};
  } else {
    std::fprintf(stderr, "no xorriso (apt-get install xorriso): the image is bsdtar's\n");
    command.executable = "/usr/bin/bsdtar";
    command.arguments = {"-cf", image.string(), "--format", "iso9660", "-C", content.string(), "."};
  }
  const RunResult result = runChild(command);
  return result.started() && result.status == 0;
}

}  // namespace verrowin::bench
