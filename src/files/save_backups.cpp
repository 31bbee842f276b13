// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/save_backups.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <csignal>
#include <cstdio>
#include <ctime>
#include <string_view>

#include "files/atomic_write.h"
#include "files/file_read.h"
#include "files/paths.h"

namespace verrowin {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::system_clock;

// Copies the save slots into a folder named by its UTC time, and puts such a copy back on request.
// A backup is filled and synced under a partial name, then renamed, so a stamped folder with the
// marker was filled to the end. A backup is skipped when the newest one already holds the same
// saves, and old ones are pruned after a new one is made. A restore first backs up the current
// saves, then moves aside the slots the chosen backup lacks, and writes the chosen ones last.
constexpr int slotCount = 10;
// A backup goes only when it is both past this count and older than keptAge: the 31st newest stays
// while it is three days old.
constexpr std::size_t keptBackups = 30;
constexpr auto keptAge = std::chrono::days(7);
constexpr const char* markerName = ".verrowin-save-backup";
constexpr std::string_view markerText = "Saves the Verrowin launcher backed up before a game.\n";
// Followed by the process id and a counter, as in ".partial-4242-0"; leftByTheDead() reads the id
// back.
constexpr std::string_view partialPrefix = ".partial-";
constexpr std::size_t stampSize = 16;  // 20261220T101503Z

// Reads errno, so it must come before another call that may change it; a return value is worked
// out before a Descriptor closes.
std::error_code lastError() { return {errno, std::generic_category()}; }

std::string slotFile(int slot) { return std::to_string(slot) + ".sav"; }

// A descriptor that closes with its scope.
class Descriptor {
 public:
  // Takes over the descriptor. A negative one is accepted, so callers test get() after
  // construction.
  explicit Descriptor(int fd) : m_fd(fd) {}
  ~Descriptor() {
    if (m_fd >= 0) ::close(m_fd);
  }
  // Two owners would close the same number twice, the second time perhaps closing another file.
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return m_fd; }

 private:
  int m_fd;
};

struct SlotCopy {
  int slot;
  std::string bytes;
  struct stat info;

  // Compares the time to the nanosecond as well as the bytes: a slot saved again with the same
  // content counts as changed. The permissions are not compared.
  bool sameAs(const SlotCopy& other) const {
    return slot == other.slot && bytes == other.bytes && info.st_mtim.tv_sec == other.info.st_mtim.tv_sec &&
           info.st_mtim.tv_nsec == other.info.st_mtim.tv_nsec;
  }
};

// The slots in the folder that hold a file; anything else in a slot's
// place is no save.
std::error_code readSlots(const fs::path& folder, std::vector<SlotCopy>& slots) {
  // Slots are added in rising order, which backUpSaves() relies on to compare two lists pairwise.
  for (int slot = 0; slot < slotCount; ++slot) {
    FileRead read = readRegularFile(folder / slotFile(slot));
    // A failed read ends the whole call, so that no backup is made that silently lacks a save.
    if (read.outcome == FileRead::Outcome::Failed) return read.error;
    if (read.outcome == FileRead::Outcome::Read) slots.push_back({slot, std::move(read.bytes), read.info});
  }
  return {};
}

std::string stampOf(Clock::time_point time) {
  const std::time_t seconds = Clock::to_time_t(time);
  std::tm parts{};
  ::gmtime_r(&seconds, &parts);
  char text[stampSize + 1] = {};
  std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &parts);
  return text;
}

// The number a text of digits alone gives, else -1: for an empty text, an overflow, or "-5", which
// from_chars by itself would take.
int digits(std::string_view text) {
  int value = -1;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size() &&
                 text.find_first_not_of("0123456789") == std::string_view::npos
             ? value
             : -1;
}

// A backup's place among the others: its time, then its suffix.
struct BackupKey {
  // The order of these members is the sort order. The suffix compares as a number, so "-10" comes
  // after "-2", which the names compared as text would reverse.
  std::time_t seconds = 0;
  int suffix = 1;
  friend auto operator<=>(BackupKey, BackupKey) = default;
};

std::optional<BackupKey> keyOf(std::string_view name) {
  // The substr() calls below would throw on a name too short for their offsets.
  if (name.size() < stampSize) return std::nullopt;
  std::tm parts{};
  parts.tm_year = digits(name.substr(0, 4)) - 1900;
  parts.tm_mon = digits(name.substr(4, 2)) - 1;
  parts.tm_mday = digits(name.substr(6, 2));
  parts.tm_hour = digits(name.substr(9, 2));
  parts.tm_min = digits(name.substr(11, 2));
  parts.tm_sec = digits(name.substr(13, 2));
  // timegm carries fields that are out of range over into the next: 30 February 2026 becomes 2
  // March, whose stamp differs from the name, so the check below refuses it. That check also
  // covers the "T" and the "Z", which are not looked at above.
  BackupKey key{::timegm(&parts), 1};
  // Only a name this launcher writes reads back to itself.
  if (stampOf(Clock::from_time_t(key.seconds)) != name.substr(0, stampSize)) return std::nullopt;
  if (name.size() > stampSize) {
    if (name[stampSize] != '-') return std::nullopt;
    key.suffix = digits(name.substr(stampSize + 1));
    // Suffixes start at 2, since the plain stamp stands for 1.
    if (key.suffix < 2) return std::nullopt;
  }
  return key;
}

bool hasMarker(const fs::path& folder) {
  struct stat info {};
  // lstat, so that a link named like the marker does not count.
  return ::lstat((folder / markerName).c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

bool isFolder(const fs::path& path) {
  struct stat info {};
  // A link to a folder is not a folder here, which keeps ourBackups() from listing or clearing
  // what it points to.
  return ::lstat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// A backup holds files only. Its marker goes last, so that a removal cut
// short leaves a folder still known as ours, for the next to finish.
void removeBackupFolder(const fs::path& folder) {
  std::error_code error;
  for (fs::directory_iterator entry(folder, error), end; !error && entry != end; entry.increment(error)) {
    // unlink takes away a link itself, not its target, and fails on a folder; the rmdir at the end
    // then fails too and leaves the folder standing.
    if (entry->path().filename() != markerName) ::unlink(entry->path().c_str());
  }
  ::unlink((folder / markerName).c_str());
  ::rmdir(folder.c_str());
}

struct FoundBackup {
  std::string name;
  BackupKey key;
};

// A temporary folder a killed launcher left, by its process id.
bool leftByTheDead(std::string_view name) {
  if (!name.starts_with(partialPrefix)) return false;
  name.remove_prefix(partialPrefix.size());
  const int pid = digits(name.substr(0, name.find('-')));
  // Signal 0 sends nothing and only asks whether the process exists. Only ESRCH means it is gone:
  // EPERM tells of a live one owned by another user. An id of 0 or below would address process
  // groups.
  return pid > 0 && pid != ::getpid() && ::kill(pid, 0) != 0 && errno == ESRCH;
}

// The folders with the marker, newest first; the half-made backups of
// killed launchers are cleared away on the way.
std::vector<FoundBackup> ourBackups(const fs::path& folder) {
  std::vector<FoundBackup> found;
  std::error_code error;
  // A backups folder that does not exist yet sets the error and gives an empty list.
  for (fs::directory_iterator entry(folder, error), end; !error && entry != end; entry.increment(error)) {
    const std::string name = entry->path().filename().string();
    if (!isFolder(entry->path())) continue;
    const bool marked = hasMarker(entry->path());
    if (leftByTheDead(name)) {
      // Killed before its marker was written, it is still empty.
      if (marked)
        removeBackupFolder(entry->path());
      else
        ::rmdir(entry->path().c_str());
    } else if (std::optional<BackupKey> key = keyOf(name); key && marked) {
      found.push_back({name, *key});
    }
  }
  std::sort(found.begin(), found.end(), [](const FoundBackup& a, const FoundBackup& b) { return a.key > b.key; });
  return found;
}

void prune(const fs::path& folder, const std::vector<FoundBackup>& newestFirst, Clock::time_point now) {
  // The list must be sorted newest first: of 32 backups, only those at 30 and 31 are looked at,
  // and each goes only if it is old enough.
  for (std::size_t i = keptBackups; i < newestFirst.size(); ++i) {
    if (now - Clock::from_time_t(newestFirst[i].key.seconds) > keptAge)
      removeBackupFolder(folder / newestFirst[i].name);
  }
}

// Made here and opened without following a link: a link in its place
// must not send the copies elsewhere.
int openBackupsFolder(const fs::path& folder, std::error_code& error) {
  // Makes the last folder of the path only; its parent must exist. One that is already there is
  // fine.
  if (::mkdir(folder.c_str(), 0755) != 0 && errno != EEXIST) {
    error = lastError();
    return -1;
  }
  int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) error = lastError();
  return fd;
}

std::error_code writeNewFile(int folder, const char* name, std::string_view bytes, mode_t mode,
                             const timespec* modified) {
  // O_EXCL refuses a name already taken, so nothing is overwritten. The umask may narrow the mode.
  Descriptor fd(::openat(folder, name, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode));
  if (fd.get() < 0) return lastError();
  if (std::error_code error = writeAll(fd.get(), bytes)) return error;
  // Set after the bytes, as writing would move the time on, and before the fsync, so that it
  // reaches the disk too. sameAs() depends on this time.
  if (modified) {
    const timespec times[2] = {{0, UTIME_NOW}, *modified};
    if (::futimens(fd.get(), times) != 0) return lastError();
  }
  if (::fsync(fd.get()) != 0) return lastError();
  return {};
}

std::error_code fillPartial(int folder, const std::string& partial, const std::vector<SlotCopy>& slots) {
  if (::mkdirat(folder, partial.c_str(), 0755) != 0) return lastError();
  Descriptor fd(::openat(folder, partial.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
  if (fd.get() < 0) return lastError();
  // First: a partial folder a killed launcher leaves is known as ours.
  if (std::error_code error = writeNewFile(fd.get(), markerName, markerText, 0644, nullptr)) return error;
  for (const SlotCopy& slot : slots) {
    const std::string name = slotFile(slot.slot);
    if (std::error_code error =
            writeNewFile(fd.get(), name.c_str(), slot.bytes, slot.info.st_mode & 0777, &slot.info.st_mtim))
      return error;
  }
  // Syncs the folder's entries before the rename gives it its final name.
  if (::fsync(fd.get()) != 0) return lastError();
  return {};
}

// Renamed under the first free name: never over another backup.
std::error_code nameBackup(int folder, const std::string& partial, Clock::time_point now, std::string& name) {
  const std::string stamp = stampOf(now);
  // Two backups within one second become "20261220T101503Z" and "20261220T101503Z-2".
  for (int suffix = 1;; ++suffix) {
    name = suffix == 1 ? stamp : stamp + "-" + std::to_string(suffix);
    // The kernel checks the name and renames in one step, so another launcher cannot take the name
    // in between.
    if (::renameat2(folder, partial.c_str(), folder, name.c_str(), RENAME_NOREPLACE) == 0) break;
    if (errno != EEXIST) return lastError();
  }
  if (::fsync(folder) != 0) return lastError();
  return {};
}

BackupOutcome makeBackup(const fs::path& backups, const std::vector<SlotCopy>& slots, Clock::time_point now) {
  std::error_code error;
  Descriptor folder(openBackupsFolder(backups, error));
  if (error) return {error, std::nullopt};
  static std::atomic<unsigned> counter = 0;
  // The process id keeps launchers apart, the counter the calls within one of them.
  const std::string partial = std::string(partialPrefix) + std::to_string(::getpid()) + "-" + std::to_string(counter++);
  std::string name;
  error = fillPartial(folder.get(), partial, slots);
  if (!error) error = nameBackup(folder.get(), partial, now, name);
  if (error) {
    // Cleared here because leftByTheDead() passes over the folders of a process that still runs.
    removeBackupFolder(backups / partial);
    return {error, std::nullopt};
  }
  return {{}, name};
}

std::error_code syncFolder(const fs::path& folder) {
  Descriptor fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (fd.get() < 0 || ::fsync(fd.get()) != 0) return lastError();
  return {};
}

// A slot the restored backup lacks goes into the backup that holds the
// current saves, over its copy there: the same bytes, never lost. A link
// in the slot's place is removed, its target left alone.
std::error_code moveAside(const Locations& locations, int slot, const std::string& holder) {
  const fs::path path = locations.saves() / slotFile(slot);
  struct stat info {};
  // An empty slot has nothing to move and counts as success.
  if (::lstat(path.c_str(), &info) != 0) return errno == ENOENT ? std::error_code() : lastError();
  if (S_ISLNK(info.st_mode)) return ::unlink(path.c_str()) == 0 ? std::error_code() : lastError();
  if (!S_ISREG(info.st_mode)) return {};
  const fs::path backup = saveBackupsFolder(locations) / holder;
  // The rename needs both folders on one file system; otherwise its error ends the restore.
  if (::rename(path.c_str(), (backup / slotFile(slot)).c_str()) != 0) return lastError();
  return syncFolder(backup);
}

}  // namespace

fs::path saveBackupsFolder(const Locations& locations) { return locations.support() / "save-backups"; }

BackupOutcome backUpSaves(const Locations& locations, Clock::time_point now) {
  std::vector<SlotCopy> slots;
  if (std::error_code error = readSlots(locations.saves(), slots)) return {error, std::nullopt};
  // Nothing to back up is no error, but there is no holder either.
  if (slots.empty()) return {};
  const fs::path backups = saveBackupsFolder(locations);
  std::vector<FoundBackup> found = ourBackups(backups);
  if (!found.empty()) {
    std::vector<SlotCopy> newest;
    // Only the newest backup is compared, so saves that match an older one are backed up again. A
    // newest one that cannot be read counts as different.
    const bool read = !readSlots(backups / found.front().name, newest);
    if (read && std::equal(slots.begin(), slots.end(), newest.begin(), newest.end(),
                           [](const SlotCopy& a, const SlotCopy& b) { return a.sameAs(b); }))
      return {{}, found.front().name};
  }
  BackupOutcome made = makeBackup(backups, slots, now);
  if (!made.error) {
    // The list was read before this backup existed. At the front, it counts among those kept and
    // is out of prune()'s reach.
    found.insert(found.begin(), {*made.holder, *keyOf(*made.holder)});
    prune(backups, found, now);
  }
  return made;
}

std::vector<SaveBackup> listSaveBackups(const Locations& locations) {
  const fs::path folder = saveBackupsFolder(locations);
  std::vector<SaveBackup> backups;
  for (const FoundBackup& found : ourBackups(folder))
    backups.push_back({found.name, Clock::from_time_t(found.key.seconds), SavedGame::in(folder / found.name)});
  return backups;
}

std::error_code restoreSaveBackup(const Locations& locations, const std::string& name, Clock::time_point now) {
  const fs::path backups = saveBackupsFolder(locations);
  std::vector<FoundBackup> found = ourBackups(backups);
  // Only a listed name is joined to the path, so one such as "../other" is refused.
  if (std::none_of(found.begin(), found.end(), [&](const FoundBackup& backup) { return backup.name == name; }))
    return std::make_error_code(std::errc::no_such_file_or_directory);
  // Read into memory before backUpSaves(), whose pruning may remove this very backup.
  std::vector<SlotCopy> chosen;
  if (std::error_code error = readSlots(backups / name, chosen)) return error;
  BackupOutcome current = backUpSaves(locations, now);
  // Stops before any slot is touched.
  if (current.error) return current.error;
  for (int slot = 0; slot < slotCount; ++slot) {
    const bool restored =
        std::any_of(chosen.begin(), chosen.end(), [slot](const SlotCopy& copy) { return copy.slot == slot; });
    // Without a holder no saves were found, so there is nothing to move. With slots 0 and 1 in use
    // and a backup of 0 and 2, slot 1 is moved aside here, and 0 and 2 are written below.
    if (restored || !current.holder) continue;
    if (std::error_code error = moveAside(locations, slot, *current.holder)) return error;
  }
  // An error here leaves the slots already written as they are; the earlier saves are in the
  // current holder.
  for (const SlotCopy& slot : chosen) {
    if (std::error_code error = writeAtomically(locations.saves() / slotFile(slot.slot), slot.bytes, slot.info.st_mtim))
      return error;
  }
  return {};
}

}  // namespace verrowin
