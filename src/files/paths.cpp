// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/paths.h"

#include <unistd.h>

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

}  // namespace

Locations::Locations(fs::path support, std::optional<fs::path> kit)
    : m_support(std::move(support)), m_kit(std::move(kit)) {}

const Locations& Locations::fromEnvironment() {
  // Braces: the support folder is worked out first, as it may set its variable.
  static const Locations fromEnvironment{supportFromEnvironment(), kitFromEnvironment()};
  return fromEnvironment;
}

fs::path Paths::defaultSupport() { return verrowin::defaultSupport(); }

std::optional<fs::path> sourceRoot() {
  std::optional<fs::path> resources = resourcesFolder();
  if (!resources) return std::nullopt;
  FileRead read = readRegularFile(*resources / "source-root");
  if (read.outcome != FileRead::Outcome::Read || !isValidUtf8(read.bytes)) return std::nullopt;
  fs::path tree = pathFromText(std::string(trimmedWhiteSpace(read.bytes)));
  if (!entryExists(tree / "Makefile")) return std::nullopt;
  return tree;
}

std::optional<fs::path> Locations::engine(const std::optional<fs::path>& kit) const {
  std::vector<fs::path> candidates;
  if (std::optional<std::string> chosen = environmentValue("VERROWIN_ENGINE"))
    candidates.push_back(pathFromText(*chosen));
  if (kit) {
    candidates.push_back(m_engineDir / "verrowin");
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
