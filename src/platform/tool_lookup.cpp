// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/tool_lookup.h"

#include <unistd.h>

#include "platform/environment.h"
#include "platform/sandbox.h"

namespace verrowin {
namespace {

namespace fs = std::filesystem;

// Decides which file to start for an external program, and which PATH a build gets. systemTool
// feeds this process's PATH and sandbox state to toolFolders, and toolPath tries the usual place
// before those folders, in their order. This folder leads both lists in a sandbox.
const char* const applicationPrograms = "/app/bin";

bool executable(const fs::path& path) {
  std::error_code error;
  // The file type is checked first, because X_OK also holds for a folder that may be entered.
  return fs::is_regular_file(path, error) && ::access(path.c_str(), X_OK) == 0;
}

}  // namespace

std::vector<fs::path> toolFolders(std::string_view searchPath, bool sandboxed) {
  std::vector<fs::path> folders;
  if (sandboxed) folders.emplace_back(applicationPrograms);
  while (!searchPath.empty()) {
    const std::size_t colon = searchPath.find(':');
    const std::string_view folder = searchPath.substr(0, colon);
    // An empty entry would mean the working folder: never looked in.
    if (!folder.empty() && folder.front() == '/') folders.emplace_back(folder);
    // The last entry has no colon, and npos + 1 would wrap to 0 and take that entry again without
    // end. "/usr/bin::bin:/bin" yields /usr/bin and /bin.
    searchPath = colon == std::string_view::npos ? std::string_view() : searchPath.substr(colon + 1);
  }
  return folders;
}

fs::path toolPath(const fs::path& usual, const std::vector<fs::path>& folders) {
  if (executable(usual)) return usual;
  for (const fs::path& folder : folders)
    if (executable(folder / usual.filename())) return folder / usual.filename();
  return usual;
}

fs::path systemTool(const fs::path& usual) {
  return toolPath(usual, toolFolders(environmentValue("PATH").value_or(""), insideSandbox()));
}

// The list is fixed, so the PATH the launcher was started with has no effect on a build.
std::string buildSearchPath(bool sandboxed) {
  std::string path = sandboxed ? std::string(applicationPrograms) + ':' : std::string();
  return path + "/opt/homebrew/bin:/usr/local/bin:/usr/bin:/bin:/usr/sbin:/sbin";
}

}  // namespace verrowin
