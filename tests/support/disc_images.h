// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace verrowin::testing {

// The disc images the intake tests take in, made with the real bsdtar.
enum class Image {
  Game,  // an ISO 9660 image holding TOLVANE.EXE
  // An ISO whose TOLVANE.EXE is the second name of a file it stores once.
  HardLinkedGame,
  OtherDisc,  // an ISO 9660 image without it
  ZipOfGame,  // a zip holding the first image
  Damaged,    // a file no archive reader takes
  ReadOnly,   // an ISO holding TOLVANE.EXE in read-only files and folders
  Escaping,   // a tar whose entries hold ".." and an absolute path
  CutShort,   // an ISO holding TOLVANE.EXE and 4 MB of data, cut off halfway
  Large,      // a tar holding TOLVANE.EXE and 8 MB of data
  // A tar holding setuid and setgid files, a world-writable file and
  // folder, a FIFO and, when made by root, device nodes.
  Hostile,
};

// Makes the image in the folder and returns its path. The file names end
// in the image's kind (.iso, .zip, .tar).
std::filesystem::path makeImage(Image image, const std::filesystem::path& folder);

// Runs a tool to its end; its exit status.
int run(const std::filesystem::path& tool, const std::vector<std::string>& arguments);

}  // namespace verrowin::testing
