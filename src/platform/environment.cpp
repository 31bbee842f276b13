// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/environment.h"

#include <cstdlib>

extern char** environ;

namespace verrowin {

std::optional<std::string> environmentValue(const char* name) {
  // Variables are read here alone. Nothing in the launcher changes its
  // environment, so no write can race this read on another thread.
  const char* value = std::getenv(name);  // NOLINT(concurrency-mt-unsafe)
  if (!value) return std::nullopt;
  return std::string(value);
}

std::vector<std::string> environmentWith(std::string_view name, std::string_view value) {
  std::vector<std::string> entries;
  std::string prefix = std::string(name) + "=";
  for (char** entry = environ; *entry; ++entry) {
    std::string_view text(*entry);
    if (!text.starts_with(prefix)) entries.emplace_back(text);
  }
  entries.push_back(prefix + std::string(value));
  return entries;
}

}  // namespace verrowin
