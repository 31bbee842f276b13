// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <memory>
#include <optional>

namespace verrowin {

// What a run of the launcher fixes: the support folder and the kit.
struct Locations {
  std::filesystem::path support;
  std::optional<std::filesystem::path> kit;
};

// The well-known locations. The support folder, the files in it and the kit
// come from one Locations: a test's own (ScopedLocations), else the one the
// environment gives, worked out once at the first use of any of them and
// fixed for the life of the process. The source tree and the engine are
// looked up afresh at every use, so an engine a build has just put in place
// is found at once.
struct Paths {
  static const std::filesystem::path& support();
  // The support folder when VERROWIN_SAVE_DIR does not move it.
  static std::filesystem::path defaultSupport();
  static const std::filesystem::path& ini();
  static const std::filesystem::path& saves();
  static const std::filesystem::path& screenshots();
  static const std::filesystem::path& disc();
  static const std::filesystem::path& engineDir();

  static const std::optional<std::filesystem::path>& kit();
  static std::optional<std::filesystem::path> sourceRoot();
  static std::optional<std::filesystem::path> engine();
  // The same for a run whose kit is the one given (none: no kit).
  static std::optional<std::filesystem::path> engine(const std::optional<std::filesystem::path>& kit);
};

// A test's own locations in place of the environment's for as long as it
// lives, then the ones before it again, so that one test program can run
// several worlds. Made and ended on the main thread while no model runs,
// the latest first: a path Paths handed out before is not valid after. The
// launcher never makes one, so it always reads its environment. Children
// read their own environment still; a test whose children need the support
// folder names it there too.
class ScopedLocations {
 public:
  explicit ScopedLocations(Locations locations);
  ~ScopedLocations();
  ScopedLocations(const ScopedLocations&) = delete;
  ScopedLocations& operator=(const ScopedLocations&) = delete;

  struct Fixed;

 private:
  std::unique_ptr<const Fixed> m_fixed;
  const Fixed* m_before;
};

}  // namespace verrowin
