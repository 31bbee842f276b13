// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <sys/types.h>

#include <chrono>

namespace verrowin::testing {

// Waits for the process, a child of ours or not, to end, for at most the
// time given; true when it has ended (or was gone already).
bool endsWithin(pid_t pid, std::chrono::milliseconds bound);

}  // namespace verrowin::testing
