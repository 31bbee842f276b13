// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>

namespace verrowin::testing {

// A fresh folder under the system's temporary folder, removed with all it
// holds (read-only parts included) when the object goes.
class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& path() const { return m_path; }
  std::filesystem::path operator/(const std::filesystem::path& child) const { return m_path / child; }

 private:
  std::filesystem::path m_path;
};

// Removes the file or folder with all it holds, read-only parts included; a
// link is removed, not followed.
void removeTree(const std::filesystem::path& path);

}  // namespace verrowin::testing
