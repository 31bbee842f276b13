// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <optional>
#include <system_error>

namespace verrowin {

// What the holder of a support folder's lock is doing. It is written into
// the lock file, so that another launcher can say why it has to wait.
enum class FolderWork { Unpacking, Building, Playing, Unknown };

// The exclusive lock of one support folder: an flock on its file
// "launcher.lock". The kernel drops it when the last descriptor of it
// closes, so it is handed to the child doing the work (ChildSpec::lock) and
// lasts as long as that child, even when the launcher is killed; a crashed
// holder never leaves it stuck.
class FolderLock {
 public:
  struct Attempt;

  // Takes the lock without waiting. When another holder has it, `busy`
  // says what that holder is doing and no lock is taken.
  static Attempt take(const std::filesystem::path& folder, FolderWork work);

  // What the folder's current holder is doing, without taking the lock;
  // nothing when nobody holds it. Makes neither the folder nor the file.
  static std::optional<FolderWork> holder(const std::filesystem::path& folder);

  // Blocks until nobody holds the lock (off the main thread only).
  static void waitUntilFree(const std::filesystem::path& folder);

  FolderLock(FolderLock&& other) noexcept;
  FolderLock& operator=(FolderLock&& other) noexcept;
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;
  ~FolderLock();

  // The locked descriptor, for the child that goes on with the work.
  int descriptor() const { return m_fd; }

  static constexpr const char* fileName = "launcher.lock";

 private:
  explicit FolderLock(int fd) : m_fd(fd) {}
  int m_fd = -1;
};

struct FolderLock::Attempt {
  std::optional<FolderLock> lock;
  std::optional<FolderWork> busy;  // set when another holder has the lock
  std::error_code error;           // set when the lock file could not be opened
};

}  // namespace verrowin
