// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <system_error>

namespace verrowin {

// Whether a thread or a child could not start because of the system (a
// process, thread, memory or descriptor limit) rather than because of the
// program: trying again later may well succeed.
inline bool isSystemLimit(std::error_code error) {
  return error == std::errc::resource_unavailable_try_again || error == std::errc::not_enough_memory ||
         error == std::errc::too_many_files_open || error == std::errc::too_many_files_open_in_system;
}

}  // namespace verrowin
