// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <string_view>

namespace verrowin {
namespace {

constexpr std::string_view words[] = {"unpacking\n", "building\n", "playing\n", "\n"};

std::error_code lastError() { return {errno, std::generic_category()}; }

int openLockFile(const std::filesystem::path& folder, std::error_code& error) {
  std::filesystem::create_directories(folder, error);
  if (error) return -1;
  // O_NOFOLLOW: a link in the lock's place must not make us create or
  // lock a file elsewhere.
  int fd = ::open((folder / FolderLock::fileName).c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NOCTTY, 0644);
  if (fd < 0) error = lastError();
  return fd;
}

FolderWork readWork(int fd) {
  char buffer[16] = {};
  ssize_t read = ::pread(fd, buffer, sizeof buffer, 0);
  std::string_view word(buffer, read > 0 ? static_cast<std::size_t>(read) : 0);
  for (int i = 0; i < 3; ++i)
    if (word == words[i]) return static_cast<FolderWork>(i);
  return FolderWork::Unknown;
}

// The lock file as it is, for looking only: absent means nobody holds it.
int openExisting(const std::filesystem::path& folder) {
  return ::open((folder / FolderLock::fileName).c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NOCTTY);
}

bool lockedElsewhere(int fd, int operation) {
  while (::flock(fd, operation | LOCK_NB) != 0) {
    if (errno != EINTR) return true;
  }
  return false;
}

}  // namespace

FolderLock::Attempt FolderLock::take(const std::filesystem::path& folder, FolderWork work) {
  Attempt attempt;
  int fd = openLockFile(folder, attempt.error);
  if (fd < 0) return attempt;
  if (lockedElsewhere(fd, LOCK_EX)) {
    if (errno == EWOULDBLOCK)
      attempt.busy = readWork(fd);
    else
      attempt.error = lastError();
    ::close(fd);
    return attempt;
  }
  std::string_view word = words[static_cast<int>(work)];
  if (::ftruncate(fd, 0) == 0) (void)!::pwrite(fd, word.data(), word.size(), 0);
  attempt.lock.emplace(FolderLock(fd));
  return attempt;
}

std::optional<FolderWork> FolderLock::holder(const std::filesystem::path& folder) {
  int fd = openExisting(folder);
  if (fd < 0) return std::nullopt;
  std::optional<FolderWork> work;
  if (lockedElsewhere(fd, LOCK_SH)) {
    if (errno == EWOULDBLOCK) work = readWork(fd);
  }
  ::close(fd);  // also drops the shared lock, when we got it
  return work;
}

void FolderLock::waitUntilFree(const std::filesystem::path& folder) {
  int fd = openExisting(folder);
  if (fd < 0) return;
  // A shared lock of our own, let go at once.
  while (::flock(fd, LOCK_SH) != 0 && errno == EINTR) {
  }
  ::close(fd);
}

FolderLock::FolderLock(FolderLock&& other) noexcept : m_fd(other.m_fd) { other.m_fd = -1; }

FolderLock& FolderLock::operator=(FolderLock&& other) noexcept {
  if (this != &other) {
    if (m_fd >= 0) ::close(m_fd);
    m_fd = other.m_fd;
    other.m_fd = -1;
  }
  return *this;
}

FolderLock::~FolderLock() {
  if (m_fd >= 0) ::close(m_fd);
}

}  // namespace verrowin
