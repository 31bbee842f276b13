// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/disc_images.h"

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <random>
#include <stdexcept>

#include "platform/child_process.h"
#include "support/files.h"

namespace verrowin::testing {
namespace {

namespace fs = std::filesystem;

// Builds disc images for tests by writing a small content tree under the given folder and packing
// it with the real bsdtar. makeImage picks the tree and archive format for each kind, the helpers
// above it write the trees, and pack hands one to bsdtar through run. A failed bsdtar, mkfifo or
// mknod throws, so a test does not go on without its image. Several kinds write to the same "game
// content" folder, so files left there by one kind are packed into the next one made in that
// folder.
const fs::path bsdtar = "/usr/bin/bsdtar";

fs::path pack(const fs::path& content, const fs::path& image, const char* format) {
  // With -C and ".", entries are named relative to the content folder, so TOLVANE.EXE lands at the
  // image's root.
  if (run(bsdtar, {"-cf", image.string(), "--format", format, "-C", content.string(), "."}) != 0)
    throw std::runtime_error("bsdtar could not make " + image.string());
  return image;
}

fs::path gameContent(const fs::path& folder) {
  fs::path content = folder / "game content";
  writeFile(content / "TOLVANE.EXE", "MZ game");
  writeFile(content / "DATA" / "ROOM1.DAT", "room one");
  return content;
}

std::string noise(std::size_t size) {
  // The fixed seed gives the same bytes in every run.
  std::mt19937_64 random(1996);
  std::string bytes(size, '\0');
  for (char& byte : bytes) byte = static_cast<char>(random());
  return bytes;
}

fs::path largeContent(const fs::path& folder, std::size_t size) {
  fs::path content = gameContent(folder);
  writeFile(content / "DATA" / "MOVIES.DAT", noise(size));
  return content;
}

fs::path hostileContent(const fs::path& folder) {
  fs::path content = gameContent(folder);
  // The modes are set by chmod after creation because the umask does not apply to it; a umask of
  // 022 would turn 0666 into 0644.
  for (const char* name : {"setuid", "setgid", "everyones"}) writeFile(content / name, "#!/bin/sh\n");
  fs::create_directories(content / "everyones folder");
  ::chmod((content / "setuid").c_str(), 04755);
  ::chmod((content / "setgid").c_str(), 02755);
  ::chmod((content / "everyones").c_str(), 0666);
  ::chmod((content / "everyones folder").c_str(), 0777);
  if (::mkfifo((content / "DATA" / "fifo").c_str(), 0644) != 0) throw std::runtime_error("mkfifo failed");
  // Making device nodes takes privileges, so an ordinary user gets the archive without them
  // instead of an exception.
  if (::geteuid() == 0) {
    if (::mknod((content / "null").c_str(), S_IFCHR | 0666, makedev(1, 3)) != 0 ||
        ::mknod((content / "DATA" / "disk").c_str(), S_IFBLK | 0600, makedev(7, 0)) != 0)
      throw std::runtime_error("mknod failed");
  }
  return content;
}

}  // namespace

int run(const fs::path& tool, const std::vector<std::string>& arguments) {
  ChildSpec command;
  command.executable = tool;
  command.arguments = arguments;
  RunResult result = runChild(command);
  // A tool that did not start gives -1, so a caller's check against 0 covers that case too.
  return result.started() ? result.status : -1;
}

fs::path makeImage(Image image, const fs::path& folder) {
  fs::create_directories(folder);
  switch (image) {
    case Image::Game:
      return pack(gameContent(folder), folder / "game.iso", "iso9660");
    case Image::HardLinkedGame: {
      fs::path content = folder / "linked content";
      writeFile(content / "AAA.EXE", "MZ game");
      fs::create_hard_link(content / "AAA.EXE", content / "TOLVANE.EXE");
      return pack(content, folder / "linked.iso", "iso9660");
    }
    case Image::OtherDisc: {
      fs::path content = folder / "other content";
      writeFile(content / "SETUP.EXE", "MZ other");
      return pack(content, folder / "other.iso", "iso9660");
    }
    case Image::ZipOfGame: {
      fs::path inner = folder / "zip content";
      fs::create_directories(inner);
      // The image gets a folder of its own, so the zip does not also take in the "game content"
      // folder.
      pack(gameContent(folder), inner / "game.iso", "iso9660");
      return pack(inner, folder / "game.zip", "zip");
    }
    case Image::Damaged:
      writeFile(folder / "damaged.iso", std::string(4096, '\x5a'));
      return folder / "damaged.iso";
    case Image::ReadOnly: {
      fs::path content = gameContent(folder);
      fs::permissions(content / "TOLVANE.EXE", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
      fs::permissions(content / "DATA" / "ROOM1.DAT", fs::perms::owner_read);
      // Owner read and execute stay, since bsdtar must still list and enter the folder to pack it.
      fs::permissions(content / "DATA", fs::perms::owner_read | fs::perms::owner_exec);
      return pack(content, folder / "readonly.iso", "iso9660");
    }
    case Image::Escaping: {
      // Only the test's own bsdtar is told -P, to write such entries at all.
      fs::path content = folder / "escaping content";
      writeFile(content / "TOLVANE.EXE", "MZ game");
      writeFile(content / "outside.txt", "escaped");
      fs::path tar = folder / "escaping.tar";
      std::string absolute = (folder / "absolute.txt").string();
      // Each -s rewrites the stored name only: outside.txt goes in as ../outside.txt, and
      // TOLVANE.EXE under the absolute path. Commas delimit the patterns because the paths contain
      // slashes.
      if (run(bsdtar, {"-cf", tar.string(), "-P", "-C", content.string(), "-s", ",^outside.txt$,../outside.txt,", "-s",
                       ",^TOLVANE.EXE$," + absolute + ",", "TOLVANE.EXE", "outside.txt"}) != 0)
        throw std::runtime_error("bsdtar could not make " + tar.string());
      return tar;
    }
    case Image::CutShort: {
      fs::path image = pack(largeContent(folder, 4 << 20), folder / "cut.iso", "iso9660");
      fs::resize_file(image, fs::file_size(image) / 2);
      return image;
    }
    case Image::Large:
      return pack(largeContent(folder, 8 << 20), folder / "large.tar", "pax");
    case Image::Hostile:
      return pack(hostileContent(folder), folder / "hostile.tar", "pax");
  }
  // Every enumerator returns or throws above, so only a value outside the enumeration gets here.
  throw std::logic_error("unknown image");
}

}  // namespace verrowin::testing
