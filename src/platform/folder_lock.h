// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <system_error>

#include "platform/process_identity.h"

namespace verrowin {

// What the holder of a support folder's lock is doing. It is written into
// the lock file, so that another launcher can say why it has to wait.
enum class FolderWork { Unpacking, Building, Playing, Unknown };

// The lock file's record of its holder. `holder` is the process whose life
// is the work: the launcher for an unpack or a build, the game for play;
// `worker` the child an unpack or a build waits for, which a killed
// launcher may leave running. Both are unset for the file of an older
// launcher, which names the work alone.
struct LockRecord {
  FolderWork work = FolderWork::Unknown;
  std::optional<ProcessId> holder;
  std::optional<ProcessId> worker;
  PidScope scope;  // where those pids mean something
};

// The exclusive lock of one support folder: an flock on its file
// "launcher.lock". The kernel drops it when the last descriptor of it
// closes, so it is handed to the child doing the work (ChildSpec::lock) and
// lasts as long as that child, even when the launcher is killed; a crashed
// holder never leaves it stuck.
//
// What the child starts inherits the lock too, and may outlive the work: a
// lock whose recorded processes have all ended is taken over, by renaming
// a freshly locked file over the old one, which such strays keep.
class FolderLock {
 public:
  struct Attempt;

  // Takes the lock without waiting. When a live holder has it, `busy` says
  // what that holder is doing and no lock is taken.
  static Attempt take(const std::filesystem::path& folder, FolderWork work);

  // The record of the folder's live holder, without taking the lock;
  // nothing when nobody holds it, or only strays do. Makes neither the
  // folder nor the file.
  static std::optional<LockRecord> liveHolder(const std::filesystem::path& folder);
  static std::optional<FolderWork> holder(const std::filesystem::path& folder);

  // Blocks until nobody holds the lock, strays included (off the main
  // thread only).
  static void waitUntilFree(const std::filesystem::path& folder);

  // The record of the lock behind this descriptor, updated by its holder:
  // from now on the work lives as long as the game does, or as long as the
  // launcher or this child of it does.
  static void recordHolder(int lock, pid_t game);
  static void recordWorker(int lock, pid_t child);

  FolderLock(FolderLock&& other) noexcept;
  FolderLock& operator=(FolderLock&& other) noexcept;
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;
  ~FolderLock();

  // The locked descriptor, for the child that goes on with the work.
  int descriptor() const { return m_fd; }

  static constexpr const char* fileName = "launcher.lock";

 private:
  explicit FolderLock(int fd);
  int m_fd = -1;
};

struct FolderLock::Attempt {
  std::optional<FolderLock> lock;
  std::optional<FolderWork> busy;  // set when a live holder has the lock
  std::error_code error;           // set when the lock file could not be opened
  bool notPlainFile = false;       // the lock file is a link, a folder, a FIFO…
};

}  // namespace verrowin
