// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <optional>

namespace verrowin {

// Measures of an unpack under way, each cheap enough to take several
// times a second: a few small files under /proc, never a walk of the tree
// being written. Nothing when the system does not tell.

// The bytes the process has written so far: what bsdtar has put into the
// staging folder.
std::optional<std::uint64_t> bytesWrittenBy(pid_t process);

// How far the processes of the group have read into the file (device and
// inode): the furthest offset of any descriptor they hold on it, as the
// build kit and the tools it starts read the image.
std::optional<std::uint64_t> furthestReadInto(pid_t group, dev_t device, ino_t inode);

}  // namespace verrowin
