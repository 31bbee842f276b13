// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/self_location.h"

#if defined(__APPLE__)
#include <mach-o/dyld.h>

#include <vector>
#endif

namespace verrowin {

// Derives three paths, one from another: the executable, the place where its resources belong, and
// that place again only if a folder is there. A step that finds nothing makes the later ones
// return nothing too.
std::optional<std::filesystem::path> executablePath() {
  std::error_code error;
#if defined(__APPLE__)
  std::uint32_t size = 0;
  // This call is meant to fail: with no room given it only sets the size needed.
  _NSGetExecutablePath(nullptr, &size);
  std::vector<char> buffer(size + 1);
  if (_NSGetExecutablePath(buffer.data(), &size) != 0) return std::nullopt;
  std::filesystem::path path = std::filesystem::canonical(buffer.data(), error);
#else
  std::filesystem::path path = std::filesystem::read_symlink("/proc/self/exe", error);
#endif
  if (error || path.empty()) return std::nullopt;
  return path;
}

std::optional<std::filesystem::path> resourcesPlace() {
  std::optional<std::filesystem::path> executable = executablePath();
  if (!executable) return std::nullopt;
#if defined(__APPLE__)
  // From Contents/MacOS/program this goes up to Contents, then down to Contents/Resources.
  return executable->parent_path().parent_path() / "Resources";
#else
  // The ".." is resolved in the text alone: /usr/bin with ../share/verrowin-launcher gives
  // /usr/share/verrowin-launcher.
  return (executable->parent_path() / VERROWIN_RESOURCES_FROM_EXECUTABLE).lexically_normal();
#endif
}

std::optional<std::filesystem::path> resourcesFolder() {
  std::optional<std::filesystem::path> candidate = resourcesPlace();
  std::error_code error;
  if (!candidate || !std::filesystem::is_directory(*candidate, error)) return std::nullopt;
  return candidate;
}

}  // namespace verrowin
