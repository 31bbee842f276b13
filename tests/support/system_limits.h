// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>

namespace verrowin::testing {

// The process limit a system sets on a launcher (RLIMIT_NPROC, which
// counts threads too), laid on this process by the test helpers that show
// it. The exit status by which a helper says the limit cannot be had here,
// having printed why.
inline constexpr int limitUnavailable = 77;

// Lets only `more` threads or processes start beyond those running now.
// The limit does not bind root, so the process first counts as the
// unprivileged user 65534 (real and effective, with its group); it keeps
// root as its saved user, to come back with liftLimit(). Empty on success,
// else why not.
std::string allowOnly(int more);

// Takes the limit away again, and root back.
void liftLimit();

// The engine's answer as the limited helpers print it.
inline const char* engineShown(std::optional<bool> matches) {
  return !matches ? "undetermined" : *matches ? "fits" : "does not fit";
}

}  // namespace verrowin::testing
