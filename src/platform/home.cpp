// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/home.h"

#include <pwd.h>
#include <unistd.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/environment.h"

namespace verrowin {

// Finds the user's home and XDG folders and shortens paths for display. Both xdgFolder and the
// one-argument abbreviatingWithTilde build on homeFolder, so a change in how the home is found
// reaches them too.
std::filesystem::path homeFolder() {
  if (std::optional<std::string> home = environmentValue("HOME"); home && home->starts_with('/')) return *home;
  long size = sysconf(_SC_GETPW_R_SIZE_MAX);
  // sysconf returns -1 when the system names no size. The entry's strings, pw_dir among them, live
  // in this buffer, so it must outlast their use.
  std::vector<char> buffer(size > 0 ? static_cast<std::size_t>(size) : 16384);
  passwd entry{};
  passwd* found = nullptr;
  if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_dir)
    return found->pw_dir;
  return "/";
}

std::string abbreviatingWithTilde(std::string_view path, std::string_view home) {
  while (home.size() > 1 && home.ends_with('/')) home.remove_suffix(1);
  // A home of "/" is left out, or "/usr" would lose its slash and become "~usr".
  if (home.empty() || home == "/" || !path.starts_with(home)) return std::string(path);
  std::string_view rest = path.substr(home.size());
  if (!rest.empty() && rest.front() != '/') return std::string(path);
  return "~" + std::string(rest);
}

std::filesystem::path xdgFolder(const char* variable, const std::filesystem::path& belowHome) {
  if (std::optional<std::string> value = environmentValue(variable); value && value->starts_with('/')) return *value;
  return homeFolder() / belowHome;
}

// The temporary string lives until the call returns, so the view of it stays valid.
std::string abbreviatingWithTilde(std::string_view path) { return abbreviatingWithTilde(path, homeFolder().string()); }

}  // namespace verrowin
