// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/fed_image.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>

#include "support/files.h"

namespace verrowin::testing {

// Feeds an image's bytes through a FIFO in two halves, so a test can act while its reader is in
// the middle. The script made here answers listings from the real image and otherwise records its
// pid before it becomes bsdtar. As exec keeps the pid, unpacker() names the bsdtar process itself.
FedImage::FedImage(const std::filesystem::path& folder, const std::filesystem::path& image)
    : m_fifo(folder / "fed.tar"),
      m_bsdtar(folder / "listing-bsdtar"),
      m_unpacker(folder / "unpacker.pid"),
      m_bytes(readFile(image)) {
  if (::mkfifo(m_fifo.c_str(), 0600) != 0) throw std::runtime_error("mkfifo " + m_fifo.string());
  writeExecutable(m_bsdtar, "#!/bin/sh\ncase $1 in -tvf|-tf) how=$1; shift 2; exec /usr/bin/bsdtar $how '" +
                                image.string() + "' \"$@\";; esac\necho $$ >'" + m_unpacker.string() +
                                "'\nexec /usr/bin/bsdtar \"$@\"\n");
}

FedImage::~FedImage() { cut(); }

SystemTools FedImage::tools() const {
  SystemTools tools;
  tools.bsdtar = m_bsdtar;
  return tools;
}

pid_t FedImage::unpacker() const { return static_cast<pid_t>(std::stol(readFile(m_unpacker))); }

void FedImage::feedFirstHalf() { write(0, m_bytes.size() / 2); }

void FedImage::feedRest() {
  // Starts where the first half ended: of 5 bytes, 2 go first and 3 now.
  write(m_bytes.size() / 2, m_bytes.size());
  cut();
}

void FedImage::cut() {
  if (m_writer >= 0) ::close(m_writer);
  // Makes a second cut, such as the destructor's after feedRest, do nothing.
  m_writer = -1;
}

void FedImage::write(std::size_t from, std::size_t to) {
  if (m_writer < 0) m_writer = ::open(m_fifo.c_str(), O_WRONLY | O_CLOEXEC);
  if (m_writer < 0) throw std::runtime_error("cannot open " + m_fifo.string());
  while (from < to) {
    // A write may take only part of the bytes, so the loop goes on from where it stopped.
    ssize_t written = ::write(m_writer, m_bytes.data() + from, to - from);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) throw std::runtime_error("the reader of " + m_fifo.string() + " went away");
    from += static_cast<std::size_t>(written);
  }
}

}  // namespace verrowin::testing
