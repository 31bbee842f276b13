// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace verrowin {

// Gives SIGCHLD its default action back. A parent that ignored it passes
// that on to us, and then the kernel reaps our children itself: every
// wait for a child's status fails, and each child reads as failed.
void restoreChildSignal();

}  // namespace verrowin
