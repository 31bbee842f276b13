// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/child_process.h"

namespace verrowin {

#if defined(__linux__)
// Starts the child as spawnChild() does, but so that it gets SIGTERM once
// this process has ended, however it ends (SIGKILL included). argv and envp
// are the command's, ready for execve.
Spawned spawnEndingWithUs(const ChildSpec& command, char* const* argv, char* const* envp);
#endif

}  // namespace verrowin
