// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/atomic_write.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <charconv>
#include <csignal>
#include <optional>
#include <string>
#include <string_view>

namespace verrowin {
namespace {

std::error_code lastError() { return {errno, std::generic_category()}; }

}  // namespace

std::error_code writeAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written < 0) return lastError();
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return {};
}

namespace {

std::error_code syncFolder(const std::filesystem::path& folder) {
  int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return lastError();
  std::error_code error;
  if (::fsync(fd) != 0 && errno != EINVAL) error = lastError();
  ::close(fd);
  return error;
}

std::string temporaryPrefix(const std::filesystem::path& path) { return "." + path.filename().string() + ".tmp-"; }

// The writer's process id in a temporary file's name, when the name is one
// of ours for this file: prefix, process id, "-", counter.
std::optional<pid_t> writerOf(std::string_view name, std::string_view prefix) {
  if (!name.starts_with(prefix)) return std::nullopt;
  name.remove_prefix(prefix.size());
  std::size_t dash = name.find('-');
  if (dash == 0 || dash == std::string_view::npos || dash + 1 == name.size()) return std::nullopt;
  if (name.find_first_not_of("0123456789", dash + 1) != std::string_view::npos) return std::nullopt;
  pid_t pid = 0;
  auto [end, error] = std::from_chars(name.data(), name.data() + dash, pid);
  if (error != std::errc() || end != name.data() + dash || pid <= 0) return std::nullopt;
  return pid;
}

// A writer killed between creating its temporary file and renaming it
// leaves that file behind for good. Only files of writers that no longer
// exist go: a live writer (another launcher, another thread of ours) is
// still going to rename its file, and a process we may not signal is alive.
void removeStaleTemporaries(const std::filesystem::path& path) {
  std::error_code error;
  std::filesystem::path folder = path.parent_path().empty() ? "." : path.parent_path();
  std::string prefix = temporaryPrefix(path);
  for (std::filesystem::directory_iterator entry(folder, error), end; !error && entry != end; entry.increment(error)) {
    std::string name = entry->path().filename().string();
    std::optional<pid_t> writer = writerOf(name, prefix);
    if (!writer || *writer == ::getpid()) continue;
    if (::kill(*writer, 0) != 0 && errno == ESRCH) ::unlink(entry->path().c_str());
  }
}

// A name beside the target for a file in the making, after our process so
// that one left by a writer that was killed can be told from a live one's.
std::filesystem::path temporaryName(const std::filesystem::path& path) {
  static std::atomic<unsigned> counter = 0;
  return path.parent_path() / (temporaryPrefix(path) + std::to_string(::getpid()) + "-" + std::to_string(counter++));
}

int createTemporary(const std::filesystem::path& path, std::filesystem::path& temporary) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    temporary = temporaryName(path);
    int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  errno = EEXIST;
  return -1;
}

// Keeps the permissions a user may have given the old file.
void copyMode(int fd, const std::filesystem::path& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode)) ::fchmod(fd, info.st_mode & 07777);
}

std::error_code replaceAtomically(const std::filesystem::path& path, std::string_view bytes,
                                  const std::optional<timespec>& modified) {
  std::filesystem::path folder = path.parent_path();
  std::error_code error;
  if (!folder.empty()) std::filesystem::create_directories(folder, error);
  if (error) return error;
  // First, so that on a full disk the space a dead writer held is free again.
  removeStaleTemporaries(path);

  std::filesystem::path temporary;
  int fd = createTemporary(path, temporary);
  if (fd < 0) return lastError();
  copyMode(fd, path);
  error = writeAll(fd, bytes);
  if (!error && modified) {
    const timespec times[2] = {{0, UTIME_NOW}, *modified};
    if (::futimens(fd, times) != 0) error = lastError();
  }
  if (!error && ::fsync(fd) != 0) error = lastError();
  if (::close(fd) != 0 && !error) error = lastError();
  if (!error && ::rename(temporary.c_str(), path.c_str()) != 0) error = lastError();
  if (error) {
    ::unlink(temporary.c_str());
    return error;
  }
  return syncFolder(folder.empty() ? "." : folder);
}

}  // namespace

std::error_code writeAtomically(const std::filesystem::path& path, std::string_view bytes) {
  return replaceAtomically(path, bytes, std::nullopt);
}

std::error_code writeAtomically(const std::filesystem::path& path, std::string_view bytes, timespec modified) {
  return replaceAtomically(path, bytes, modified);
}

std::error_code keepBackup(const std::filesystem::path& path) {
  std::filesystem::path backup = path;
  backup += ".bak";
  // Named as a save's temporary file is, so that the next save clears it
  // away when its writer was killed before the rename.
  const std::filesystem::path staging = temporaryName(path);
  if (::link(path.c_str(), staging.c_str()) != 0) {
    std::error_code error;
    std::filesystem::copy_file(path, staging, std::filesystem::copy_options::overwrite_existing, error);
    if (error) {
      ::unlink(staging.c_str());
      return error;
    }
  }
  if (::rename(staging.c_str(), backup.c_str()) != 0) {
    std::error_code error = lastError();
    ::unlink(staging.c_str());
    return error;
  }
  return {};
}

}  // namespace verrowin
