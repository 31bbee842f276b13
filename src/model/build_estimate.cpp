// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/build_estimate.h"

#include <charconv>
#include <string>

#include "files/atomic_write.h"
#include "files/file_read.h"

namespace verrowin {
namespace {

std::filesystem::path estimateFile(const std::filesystem::path& support) { return support / "last-build-seconds"; }

// No build takes longer; a file saying so was not written by a build.
constexpr std::chrono::seconds longestBuild = std::chrono::hours(24);

}  // namespace

std::optional<std::chrono::seconds> lastBuildDuration(const std::filesystem::path& support) {
  FileRead read = readRegularFile(estimateFile(support), 32);
  if (read.outcome != FileRead::Outcome::Read) return std::nullopt;
  std::chrono::seconds::rep seconds = 0;
  const char* end = read.bytes.data() + read.bytes.size();
  auto [stop, error] = std::from_chars(read.bytes.data(), end, seconds);
  if (error != std::errc() || (stop != end && *stop != '\n') || seconds < 0 || seconds > longestBuild.count())
    return std::nullopt;
  return std::chrono::seconds(seconds);
}

void rememberBuildDuration(const std::filesystem::path& support, std::chrono::seconds duration) {
  // Only an estimate: a file that cannot be written leaves the next build
  // without one.
  (void)writeAtomically(estimateFile(support), std::to_string(duration.count()) + "\n");
}

}  // namespace verrowin
