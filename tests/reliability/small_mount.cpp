// SPDX-License-Identifier: GPL-3.0-or-later
#include "small_mount.h"

#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace verrowin::testing {

// Mounts a tmpfs of limited size that a test can fill up or turn read-only. Without root, or when
// the mount is refused, the constructor stores the reason in m_unavailable, and the destructor
// unmounts only if that is empty. Check it before calling the other methods.
SmallMount::SmallMount(const std::filesystem::path& folder, std::size_t bytes) : m_folder(folder) {
  if (::geteuid() != 0) {
    m_unavailable = "needs root to mount a small tmpfs; run the tests as root to see this fault";
    return;
  }
  std::filesystem::create_directories(folder);
  std::string options = "size=" + std::to_string(bytes) + ",mode=0755";
  if (::mount("tmpfs", folder.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, options.c_str()) != 0)
    m_unavailable = std::string("cannot mount a tmpfs here: ") + std::strerror(errno);
}

SmallMount::~SmallMount() {
  // Detaching works even while files there are still open.
  if (m_unavailable.empty()) ::umount2(m_folder.c_str(), MNT_DETACH);
}

bool SmallMount::makeReadOnly() {
  // A remount replaces the flags, so nosuid and nodev are repeated to keep them.
  return ::mount(nullptr, m_folder.c_str(), nullptr, MS_REMOUNT | MS_RDONLY | MS_NOSUID | MS_NODEV, nullptr) == 0;
}

void SmallMount::fill(const std::string& name) {
  int fd = ::open((m_folder / name).c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) throw std::runtime_error("cannot create the filler");
  char block[4096] = {};
  // Whole blocks first, then byte by byte into the last partial one.
  for (std::size_t chunk : {sizeof block, std::size_t{1}}) {
    // A short or failed write ends the pass.
    while (::write(fd, block, chunk) == static_cast<ssize_t>(chunk)) {
    }
  }
  ::close(fd);
}

}  // namespace verrowin::testing
