// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/disc/disc_folder.h"

#include <filesystem>
#include <mutex>
#include <string>
#include <system_error>
#include <unordered_map>

#include "files/text.h"

namespace verrowin {
namespace {

namespace fs = std::filesystem;

// An entry of that name counts whatever it is, as it does in the listing.
bool hasEntry(const fs::path& folder, const std::string& name) {
  std::error_code error;
  return fs::exists(fs::symlink_status(folder / name, error));
}

// The spelling of TOLVANE.EXE last found in each folder, so that a refresh
// looks one name up however many entries the folder holds and whichever
// letter case its disc uses. Checked from the main thread and from
// background work alike.
class Spellings {
 public:
  std::string of(const std::string& folder) {
    std::lock_guard lock(m_mutex);
    auto found = m_byFolder.find(folder);
    return found == m_byFolder.end() ? std::string() : found->second;
  }
  void remember(const std::string& folder, std::string name) {
    std::lock_guard lock(m_mutex);
    // A handful of folders are checked in a run; any more are forgotten.
    if (m_byFolder.size() >= 64) m_byFolder.clear();
    m_byFolder.insert_or_assign(folder, std::move(name));
  }

 private:
  std::mutex m_mutex;
  std::unordered_map<std::string, std::string> m_byFolder;
};

Spellings& spellings() {
  static Spellings known;
  return known;
}

// The name the folder's listing holds for the game's executable, if any.
// Only ASCII letters can upper-case to the letters of this name, so an
// ASCII comparison is the whole upper-case rule here.
std::string listedSpelling(const fs::path& folder) {
  std::error_code error;
  fs::directory_iterator entries(folder, error);
  if (error) return {};
  for (auto entry = entries; entry != fs::directory_iterator(); entry.increment(error)) {
    if (error) return {};
    std::string name = entry->path().filename().string();
    if (lowercasedAscii(name) == "tolvane.exe") return name;
  }
  return {};
}

}  // namespace

bool isDisc(std::string_view path) {
  if (path.empty()) return false;
  const fs::path folder(path);
  const std::string key(path);
  if (std::string known = spellings().of(key); !known.empty() && hasEntry(folder, known)) return true;
  for (const char* usual : {"TOLVANE.EXE", "tolvane.exe"})
    if (hasEntry(folder, usual)) return true;
  // Another letter case: the folder is listed once, and its name kept.
  std::string listed = listedSpelling(folder);
  if (listed.empty()) return false;
  spellings().remember(key, std::move(listed));
  return true;
}

}  // namespace verrowin
