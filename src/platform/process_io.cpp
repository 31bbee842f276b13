// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/process_io.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <string>
#include <string_view>

#include "files/file_read.h"

namespace verrowin {
namespace {

// A small /proc file; empty when it cannot be read.
std::string readSmall(const std::string& path) { return readRegularFile(path, 4096).bytes; }

// The number after "name:" at a line's start.
std::optional<std::uint64_t> field(std::string_view text, std::string_view name) {
  std::size_t at = 0;
  while (at < text.size()) {
    // A last line without a newline ends at the text's end; the step to end + 1 then leaves the
    // loop.
    std::size_t end = std::min(text.find('\n', at), text.size());
    std::string_view line = text.substr(at, end - at);
    // The colon has to follow the name directly, so "pos" does not match a line beginning
    // "position:".
    if (line.starts_with(name) && line.size() > name.size() && line[name.size()] == ':') {
      std::string_view value = line.substr(name.size() + 1);
      // A value of blanks alone gives npos, which is clamped to the size; what remains is empty
      // and from_chars refuses it.
      value.remove_prefix(std::min(value.find_first_not_of(" \t"), value.size()));
      std::uint64_t number = 0;
      if (std::from_chars(value.data(), value.data() + value.size(), number).ec == std::errc()) return number;
      return std::nullopt;
    }
    at = end + 1;
  }
  return std::nullopt;
}

// The process group in /proc/PID/stat: the third field after the
// parenthesised name, which may itself hold spaces and parentheses.
std::optional<pid_t> groupOf(const std::string& process) {
  std::string stat = readSmall("/proc/" + process + "/stat");
  // In "42 (a) b) S 1 42 ..." the last ')' leaves " S 1 42 ...", so the state is S, the parent 1
  // and the group 42.
  std::size_t close = stat.rfind(')');
  if (close == std::string::npos) return std::nullopt;
  int group = 0;
  char state = 0;
  int parent = 0;
  if (std::sscanf(stat.c_str() + close + 1, " %c %d %d", &state, &parent, &group) != 3) return std::nullopt;
  return static_cast<pid_t>(group);
}

// Looks through the process's open descriptors for those on the given file, and takes the largest
// "pos" from their fdinfo. Nothing comes back when the descriptor folder cannot be opened or no
// descriptor matches.
std::optional<std::uint64_t> furthestReadBy(const std::string& process, dev_t device, ino_t inode) {
  std::string fds = "/proc/" + process + "/fd";
  DIR* folder = ::opendir(fds.c_str());
  if (!folder) return std::nullopt;
  std::optional<std::uint64_t> furthest;
  // NOLINTNEXTLINE(concurrency-mt-unsafe): one thread reads each stream.
  while (const dirent* entry = ::readdir(folder)) {
    struct stat status {};
    // With flags 0 the link in /proc/PID/fd is followed, so the status is that of the open file,
    // not of the link. A descriptor closed since it was listed fails here and is passed over.
    if (entry->d_name[0] == '.' || ::fstatat(::dirfd(folder), entry->d_name, &status, 0) != 0) continue;
    if (status.st_dev != device || status.st_ino != inode) continue;
    std::optional<std::uint64_t> position = field(readSmall("/proc/" + process + "/fdinfo/" + entry->d_name), "pos");
    // An offset of 0 still sets the result: a file opened but not yet read differs from one that
    // is not open.
    if (position) furthest = std::max(furthest.value_or(0), *position);
  }
  ::closedir(folder);
  return furthest;
}

}  // namespace

// "wchar" counts what went through write calls to any descriptor, whether or not it has reached
// the disk.
std::optional<std::uint64_t> bytesWrittenBy(pid_t process) {
  return field(readSmall("/proc/" + std::to_string(process) + "/io"), "wchar");
}

std::optional<std::uint64_t> furthestReadInto(pid_t group, dev_t device, ino_t inode) {
  DIR* processes = ::opendir("/proc");
  if (!processes) return std::nullopt;
  std::optional<std::uint64_t> furthest;
  // NOLINTNEXTLINE(concurrency-mt-unsafe): one thread reads each stream.
  while (const dirent* entry = ::readdir(processes)) {
    std::string process = entry->d_name;
    // Names made of digits alone are pids. A process that ended after being listed has no group,
    // which compares unequal to the one wanted, so it is skipped.
    if (process.find_first_not_of("0123456789") != std::string::npos || groupOf(process) != group) continue;
    // Offsets are compared, not added: processes at 4096 and 1048576 give 1048576.
    if (std::optional<std::uint64_t> read = furthestReadBy(process, device, inode))
      furthest = std::max(furthest.value_or(0), *read);
  }
  ::closedir(processes);
  return furthest;
}

}  // namespace verrowin
