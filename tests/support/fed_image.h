// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>

#include "model/system_tools.h"

namespace verrowin::testing {

// A tar image that is a FIFO the test feeds, so a test can act while an
// unpack is in its middle, without sleeps: the unpack reads it in two
// parts, and the first feed waits for it to open the FIFO. The listing,
// which would read the FIFO too, is of the image itself: `bsdtar()` is a
// bsdtar that lists the image in the FIFO's place.
class FedImage {
 public:
  // The FIFO in the folder, fed with the bytes of the image given.
  FedImage(const std::filesystem::path& folder, const std::filesystem::path& image);
  ~FedImage();
  FedImage(const FedImage&) = delete;
  FedImage& operator=(const FedImage&) = delete;

  const std::filesystem::path& path() const { return m_fifo; }
  const std::filesystem::path& bsdtar() const { return m_bsdtar; }
  // The system tools with that bsdtar.
  SystemTools tools() const;
  // The bsdtar that unpacks it, once it has started.
  pid_t unpacker() const;
  void feedFirstHalf();
  void feedRest();
  // Ends the image where it is: its reader finds it cut short.
  void cut();

 private:
  void write(std::size_t from, std::size_t to);
  std::filesystem::path m_fifo;
  std::filesystem::path m_bsdtar;
  std::filesystem::path m_unpacker;  // where that bsdtar writes its pid
  std::string m_bytes;
  int m_writer = -1;
};

}  // namespace verrowin::testing
