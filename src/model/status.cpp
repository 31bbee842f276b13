// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/status.h"

namespace verrowin {

// Builds the three kinds of status and renders one as English text in a single pass over its
// pattern. Inserted arguments are not scanned again, so a "%1" inside a file name stays as it is.
std::string Status::text() const {
  std::string result;
  result.reserve(pattern.size());
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    // %1 to %9, as Qt's QString::arg reads them in the translated pattern.
    if (pattern[i] == '%' && i + 1 < pattern.size() && pattern[i + 1] >= '1' && pattern[i + 1] <= '9') {
      std::size_t index = static_cast<std::size_t>(pattern[i + 1] - '1');
      // With one argument, "%2" gives index 1, which is out of range, so it is copied unchanged.
      if (index < arguments.size()) {
        result += arguments[index];
        // Steps onto the digit; the loop's own increment then passes it.
        ++i;
        continue;
      }
    }
    result += pattern[i];
  }
  return result;
}

Status Status::quiet(std::string pattern, std::vector<std::string> arguments) {
  return {StatusKind::Quiet, std::move(pattern), std::move(arguments)};
}

Status Status::progress(std::string pattern, std::vector<std::string> arguments) {
  return {StatusKind::Progress, std::move(pattern), std::move(arguments)};
}

Status Status::failure(std::string pattern, std::vector<std::string> arguments) {
  return {StatusKind::Failure, std::move(pattern), std::move(arguments)};
}

}  // namespace verrowin
