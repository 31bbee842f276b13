// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <mutex>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace verrowin {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view words[] = {"unpacking", "building", "playing", ""};

std::error_code lastError() { return {errno, std::generic_category()}; }

fs::path lockPath(const fs::path& folder) { return folder / FolderLock::fileName; }

// The lock files this process holds a FolderLock on: a record naming this
// process is live only while one of them is that file.
using FileKey = std::pair<dev_t, ino_t>;
struct HeldFiles {
  std::mutex mutex;
  std::vector<FileKey> keys;
};
HeldFiles& heldFiles() {
  static HeldFiles held;
  return held;
}

std::optional<FileKey> keyOf(int fd) {
  struct stat info {};
  if (::fstat(fd, &info) != 0) return std::nullopt;
  return FileKey{info.st_dev, info.st_ino};
}

bool heldHere(int fd) {
  std::optional<FileKey> key = keyOf(fd);
  HeldFiles& held = heldFiles();
  std::lock_guard guard(held.mutex);
  return key && std::find(held.keys.begin(), held.keys.end(), *key) != held.keys.end();
}

// "work", then "holder PID START", "worker PID START", "boot", "host",
// "pidns" and "end", one a line. Records stop at "end", so that a reader
// never takes a half-written record for a whole one.
std::string serialised(const LockRecord& record) {
  std::ostringstream text;
  text << words[static_cast<int>(record.work)] << '\n';
  if (record.holder) text << "holder " << record.holder->pid << ' ' << record.holder->started << '\n';
  if (record.worker) text << "worker " << record.worker->pid << ' ' << record.worker->started << '\n';
  text << "boot " << record.scope.boot << "\nhost " << record.scope.host << "\npidns " << record.scope.pidNamespace
       << "\nend\n";
  return text.str();
}

std::optional<ProcessId> processIn(std::istringstream& line) {
  ProcessId process;
  if (line >> process.pid >> process.started) return process;
  return std::nullopt;
}

LockRecord parsed(std::string_view text) {
  LockRecord record;
  std::istringstream lines{std::string(text)};
  std::string line;
  std::getline(lines, line);
  for (int i = 0; i < 3; ++i)
    if (line == words[i]) record.work = static_cast<FolderWork>(i);
  LockRecord full = record;
  while (std::getline(lines, line)) {
    std::string key = line.substr(0, line.find(' '));
    std::string value = line.size() > key.size() ? line.substr(key.size() + 1) : std::string();
    std::istringstream fields(value);
    if (key == "holder") full.holder = processIn(fields);
    if (key == "worker") full.worker = processIn(fields);
    if (key == "boot") full.scope.boot = value;
    if (key == "host") full.scope.host = value;
    if (key == "pidns") full.scope.pidNamespace = value;
    if (key == "end") return full.holder ? full : record;
  }
  // No end: an older launcher's word alone, or a record being written.
  return record;
}

LockRecord readRecord(int fd) {
  char buffer[1024];
  ssize_t read = ::pread(fd, buffer, sizeof buffer, 0);
  return parsed(std::string_view(buffer, read > 0 ? static_cast<std::size_t>(read) : 0));
}

// Written whole, then cut to its length: a reader meanwhile sees the new
// record up to its "end".
void writeRecord(int fd, const LockRecord& record) {
  std::string text = serialised(record);
  if (::pwrite(fd, text.data(), text.size(), 0) == static_cast<ssize_t>(text.size()))
    (void)!::ftruncate(fd, static_cast<off_t>(text.size()));
}

// Whether the holder recorded there still does that work. A record from
// another boot, host or pid namespace cannot be checked from here, and the
// file of an older launcher names no process: both count as live.
bool isLive(const LockRecord& record, int fd) {
  if (!record.holder || record.scope != thisPidScope()) return true;
  if (*record.holder == thisProcess() ? heldHere(fd) : isRunning(*record.holder)) return true;
  return record.worker && isRunning(*record.worker);
}

bool lockedElsewhere(int fd, int operation) {
  while (::flock(fd, operation | LOCK_NB) != 0) {
    if (errno != EINTR) return true;
  }
  return false;
}

// Whether the descriptor is still the file at the lock's path: a take-over
// may have renamed another over it meanwhile.
bool stillAtPath(int fd, const fs::path& path) {
  struct stat atPath {};
  std::optional<FileKey> key = keyOf(fd);
  return key && ::lstat(path.c_str(), &atPath) == 0 && FileKey{atPath.st_dev, atPath.st_ino} == *key;
}

// Opens the lock file for looking or locking, never blocking and never
// through a link: something else in its place (a FIFO, a device, a
// folder) is refused by its type before and after the open.
int openLockFile(const fs::path& path, int flags, FolderLock::Attempt& attempt) {
  struct stat info {};
  if (::lstat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) {
    attempt.notPlainFile = true;
    return -1;
  }
  int fd = ::open(path.c_str(), flags | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY, 0644);
  if (fd < 0) {
    if (errno == ELOOP || errno == EISDIR || errno == ENXIO)
      attempt.notPlainFile = true;
    else
      attempt.error = lastError();
    return -1;
  }
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    attempt.notPlainFile = true;
    ::close(fd);
    return -1;
  }
  return fd;
}

LockRecord ourRecord(FolderWork work) { return {work, thisProcess(), std::nullopt, thisPidScope()}; }

// A fresh lock file, locked and recorded, renamed over the stray's; -1
// when the stray's file is no longer the one at the path or its record
// came alive meanwhile.
int takeOver(const fs::path& folder, int stray, FolderWork work) {
  static std::atomic<unsigned> counter{0};
  fs::path fresh = folder / (".launcher.lock." + std::to_string(::getpid()) + "." + std::to_string(counter++));
  int fd = ::open(fresh.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW | O_NOCTTY, 0644);
  if (fd < 0) return -1;
  bool taken = !lockedElsewhere(fd, LOCK_EX);
  if (taken) writeRecord(fd, ourRecord(work));
  taken = taken && stillAtPath(stray, lockPath(folder)) && !isLive(readRecord(stray), stray) &&
          ::rename(fresh.c_str(), lockPath(folder).c_str()) == 0 && stillAtPath(fd, lockPath(folder));
  if (taken) return fd;
  ::unlink(fresh.c_str());
  ::close(fd);
  return -1;
}

}  // namespace

FolderLock::Attempt FolderLock::take(const fs::path& folder, FolderWork work) {
  Attempt attempt;
  std::filesystem::create_directories(folder, attempt.error);
  if (attempt.error) return attempt;
  // A take-over by another launcher between our open and our lock moves
  // the path to another file: then we look again, a few times.
  for (int round = 0; round < 8; ++round) {
    int fd = openLockFile(lockPath(folder), O_RDWR | O_CREAT, attempt);
    if (fd < 0) return attempt;
    if (!lockedElsewhere(fd, LOCK_EX)) {
      if (stillAtPath(fd, lockPath(folder))) {
        writeRecord(fd, ourRecord(work));
        attempt.lock.emplace(FolderLock(fd));
        return attempt;
      }
    } else if (errno != EWOULDBLOCK) {
      attempt.error = lastError();
      ::close(fd);
      return attempt;
    } else if (LockRecord record = readRecord(fd); isLive(record, fd)) {
      attempt.busy = record.work;
      ::close(fd);
      return attempt;
    } else if (int fresh = takeOver(folder, fd, work); fresh >= 0) {
      ::close(fd);
      attempt.lock.emplace(FolderLock(fresh));
      return attempt;
    }
    ::close(fd);
  }
  attempt.busy = FolderWork::Unknown;
  return attempt;
}

std::optional<LockRecord> FolderLock::liveHolder(const fs::path& folder) {
  Attempt ignored;
  int fd = openLockFile(lockPath(folder), O_RDONLY, ignored);
  if (fd < 0) return std::nullopt;
  std::optional<LockRecord> record;
  if (lockedElsewhere(fd, LOCK_SH) && errno == EWOULDBLOCK) {
    if (LockRecord held = readRecord(fd); isLive(held, fd)) record = held;
  }
  ::close(fd);  // also drops the shared lock, when we got it
  return record;
}

std::optional<FolderWork> FolderLock::holder(const fs::path& folder) {
  std::optional<LockRecord> record = liveHolder(folder);
  return record ? std::optional(record->work) : std::nullopt;
}

void FolderLock::waitUntilFree(const fs::path& folder) {
  Attempt ignored;
  int fd = openLockFile(lockPath(folder), O_RDONLY, ignored);
  if (fd < 0) return;
  // A shared lock of our own, let go at once.
  while (::flock(fd, LOCK_SH) != 0 && errno == EINTR) {
  }
  ::close(fd);
}

void FolderLock::recordHolder(int lock, pid_t game) {
  LockRecord record = readRecord(lock);
  record.holder = identify(game);
  record.worker.reset();
  if (record.holder) writeRecord(lock, record);
}

void FolderLock::recordWorker(int lock, pid_t child) {
  LockRecord record = readRecord(lock);
  record.worker = identify(child);
  if (record.holder && record.worker) writeRecord(lock, record);
}

FolderLock::FolderLock(int fd) : m_fd(fd) {
  if (std::optional<FileKey> key = keyOf(fd)) {
    HeldFiles& held = heldFiles();
    std::lock_guard guard(held.mutex);
    held.keys.push_back(*key);
  }
}

FolderLock::FolderLock(FolderLock&& other) noexcept : m_fd(std::exchange(other.m_fd, -1)) {}

FolderLock& FolderLock::operator=(FolderLock&& other) noexcept {
  if (this != &other) {
    FolderLock gone(std::move(*this));
    m_fd = std::exchange(other.m_fd, -1);
  }
  return *this;
}

FolderLock::~FolderLock() {
  if (m_fd < 0) return;
  if (std::optional<FileKey> key = keyOf(m_fd)) {
    HeldFiles& held = heldFiles();
    std::lock_guard guard(held.mutex);
    if (auto found = std::find(held.keys.begin(), held.keys.end(), *key); found != held.keys.end())
      held.keys.erase(found);
  }
  ::close(m_fd);
}

}  // namespace verrowin
