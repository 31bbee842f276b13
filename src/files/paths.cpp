// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/paths.h"

#include <unistd.h>

#include <atomic>
#include <string>
#include <utility>
#include <vector>

#include "files/file_read.h"
#include "files/kit_folder.h"
#include "files/launcher_state.h"
#include "files/text.h"
#include "platform/environment.h"
#include "platform/home.h"
#include "platform/self_location.h"

namespace verrowin {
namespace {

namespace fs = std::filesystem;

// A path from the environment or a file: used as written, a relative one
// taken against the current folder now; a "~" is not expanded.
fs::path pathFromText(const std::string& text) {
  fs::path path(text);
  if (path.is_absolute()) return path;
  std::error_code error;
  fs::path current = fs::current_path(error);
  return error ? path : current / path;
}

bool entryExists(const fs::path& path) {
  std::error_code error;
  return fs::exists(path, error);
}

bool isExecutableFile(const fs::path& path) {
  std::error_code error;
  return fs::is_regular_file(path, error) && ::access(path.c_str(), X_OK) == 0;
}

fs::path defaultSupport() {
#if defined(__APPLE__)
  return homeFolder() / "Library" / "Application Support" / "VerrowinFarrowmile";
#else
  return xdgFolder("XDG_DATA_HOME", ".local/share") / "VerrowinFarrowmile";
#endif
}

fs::path supportFromEnvironment() {
  std::optional<std::string> chosen = environmentValue("VERROWIN_SAVE_DIR");
  if (!chosen || chosen->empty()) return defaultSupport();
  fs::path folder = pathFromText(*chosen);
  // Children inherit the variable, and the engine runs in the disc
  // folder: a relative one would send its saves there.
  // At the first use of a location, on the main thread before any work of
  // ours runs in the background.
  // NOLINTNEXTLINE(concurrency-mt-unsafe)
  if (folder.string() != *chosen) ::setenv("VERROWIN_SAVE_DIR", folder.c_str(), 1);
  return folder;
}

std::optional<fs::path> kitFromEnvironment() {
  std::vector<fs::path> candidates;
  if (std::optional<std::string> chosen = environmentValue("VERROWIN_KIT"); chosen && !chosen->empty())
    candidates.push_back(pathFromText(*chosen));
  if (std::optional<fs::path> resources = resourcesFolder()) candidates.push_back(*resources / "kit");
  for (const fs::path& candidate : candidates) {
    if (entryExists(candidate / "kit.json")) return candidate;
  }
  // Last, the folder the user chose, as long as it is still a whole kit.
  if (std::optional<fs::path> chosen = remembered(Remembered::KitFolder); chosen && !missingKitPart(*chosen))
    return chosen;
  return std::nullopt;
}

Locations locationsFromEnvironment() { return {supportFromEnvironment(), kitFromEnvironment()}; }

}  // namespace

// The locations and the files in the support folder, joined once.
struct ScopedLocations::Fixed {
  explicit Fixed(Locations locations) : support(std::move(locations.support)), kit(std::move(locations.kit)) {}
  fs::path support;
  fs::path ini = support / "verrowin.ini";
  fs::path saves = support / "QUARMBLE" / "TOLVANE";
  fs::path screenshots = support / "screenshots";
  fs::path disc = support / "disc";
  fs::path engineDir = support / "engine";
  std::optional<fs::path> kit;
};

namespace {

std::atomic<const ScopedLocations::Fixed*> g_testLocations{nullptr};

// The launcher never makes a ScopedLocations, so there the environment's
// locations are worked out once, at the first use of any, and kept: the
// support folder and the kit as before. Nothing the launcher does changes
// them first (its own setenv only writes back the same folder, absolute,
// and a kit folder it remembers is for its next start).
const ScopedLocations::Fixed& fixed() {
  if (const ScopedLocations::Fixed* given = g_testLocations.load(std::memory_order_acquire)) return *given;
  static const ScopedLocations::Fixed fromEnvironment(locationsFromEnvironment());
  return fromEnvironment;
}

}  // namespace

ScopedLocations::ScopedLocations(Locations locations)
    : m_fixed(std::make_unique<const Fixed>(std::move(locations))),
      m_before(g_testLocations.exchange(m_fixed.get(), std::memory_order_acq_rel)) {}

ScopedLocations::~ScopedLocations() { g_testLocations.store(m_before, std::memory_order_release); }

const fs::path& Paths::support() { return fixed().support; }
fs::path Paths::defaultSupport() { return verrowin::defaultSupport(); }
const fs::path& Paths::ini() { return fixed().ini; }
const fs::path& Paths::saves() { return fixed().saves; }
const fs::path& Paths::screenshots() { return fixed().screenshots; }
const fs::path& Paths::disc() { return fixed().disc; }
const fs::path& Paths::engineDir() { return fixed().engineDir; }
const std::optional<fs::path>& Paths::kit() { return fixed().kit; }

std::optional<fs::path> Paths::sourceRoot() {
  std::optional<fs::path> resources = resourcesFolder();
  if (!resources) return std::nullopt;
  FileRead read = readRegularFile(*resources / "source-root");
  if (read.outcome != FileRead::Outcome::Read || !isValidUtf8(read.bytes)) return std::nullopt;
  fs::path tree = pathFromText(std::string(trimmedWhiteSpace(read.bytes)));
  if (!entryExists(tree / "Makefile")) return std::nullopt;
  return tree;
}

std::optional<fs::path> Paths::engine() { return engine(kit()); }

std::optional<fs::path> Paths::engine(const std::optional<fs::path>& kit) {
  std::vector<fs::path> candidates;
  if (std::optional<std::string> chosen = environmentValue("VERROWIN_ENGINE"))
    candidates.push_back(pathFromText(*chosen));
  if (kit) {
    candidates.push_back(engineDir() / "verrowin");
  } else if (std::optional<fs::path> executable = executablePath()) {
    candidates.push_back(executable->parent_path() / "verrowin");
  }
  std::error_code error;
  candidates.push_back(fs::current_path(error) / "build" / "verrowin");
  for (const fs::path& candidate : candidates) {
    if (isExecutableFile(candidate)) return candidate;
  }
  return std::nullopt;
}

}  // namespace verrowin
