// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/disc/staged_disc.h"

#include <fcntl.h>
#include <linux/ioprio.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string_view>
#include <system_error>
#include <vector>

#include "model/disc/disc_folder.h"
#include "platform/tree_removal.h"

namespace verrowin {
namespace {

namespace fs = std::filesystem;

constexpr const char* markerName = ".unpacked-by-launcher";
constexpr std::string_view markerText = "Unpacked by the launcher, which may replace this folder.\n";

std::error_code lastError() { return {errno, std::generic_category()}; }

std::optional<struct stat> lookAt(const fs::path& path) {
  struct stat status {};
  if (::lstat(path.c_str(), &status) != 0) return std::nullopt;
  return status;
}

bool isRealFolder(const fs::path& path) {
  std::optional<struct stat> status = lookAt(path);
  return status && S_ISDIR(status->st_mode);
}

bool isMarked(const fs::path& folder) {
  if (!isRealFolder(folder)) return false;
  std::optional<struct stat> marker = lookAt(folder / markerName);
  return marker && S_ISREG(marker->st_mode);
}

std::optional<TreeFailure> failureAt(const fs::path& where) { return TreeFailure{where, lastError()}; }

// A leftover at one of our own names: removed when it is ours, or when it
// is a link (which removing loses nothing of); an empty folder is only
// taken away. Anything else stays, and the next unpack names it.
std::optional<TreeFailure> clearLeftover(const fs::path& path) {
  std::optional<struct stat> status = lookAt(path);
  if (!status) return std::nullopt;
  if (S_ISLNK(status->st_mode) || isMarked(path)) return removeTree(path);
  if (S_ISDIR(status->st_mode) && ::rmdir(path.c_str()) != 0 && errno != ENOTEMPTY && errno != EEXIST)
    return failureAt(path);
  return std::nullopt;
}

// The folder opened and locked for its removal; -1 when it is no folder of
// its own, or when another holds it (`busy`).
int holdForRemoval(const fs::path& folder, bool& busy) {
  busy = false;
  int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return -1;
  if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return fd;
  busy = errno == EWOULDBLOCK;
  ::close(fd);
  return -1;
}

// The replaced discs put aside beside the disc folder.
std::vector<fs::path> oldDiscs(const DiscPlaces& places) {
  std::vector<fs::path> found;
  std::error_code error;
  fs::directory_iterator entries(places.disc.parent_path(), error);
  for (auto entry = entries; !error && entry != fs::directory_iterator(); entry.increment(error))
    if (entry->path().filename().string().starts_with(places.oldPrefix)) found.push_back(entry->path());
  return found;
}

// Replaced discs that no one is removing: a launcher killed during their
// removal left them.
std::optional<TreeFailure> clearOldDiscs(const DiscPlaces& places) {
  for (const fs::path& old : oldDiscs(places)) {
    bool busy = false;
    int held = holdForRemoval(old, busy);
    if (busy) continue;
    std::optional<TreeFailure> failure = clearLeftover(old);
    if (held >= 0) ::close(held);
    if (failure) return failure;
  }
  return std::nullopt;
}

// The old disc, now at `from`, under the first free ".disc-old-N"; only
// ever called under the support folder's lock, so the name stays free.
std::shared_ptr<OldDisc> putAside(const DiscPlaces& places, const fs::path& from) {
  bool busy = false;
  int held = holdForRemoval(from, busy);
  if (held < 0) return nullptr;
  for (int number = 1; number < 1000; ++number) {
    fs::path aside = places.disc.parent_path() / (places.oldPrefix + std::to_string(number));
    if (lookAt(aside)) continue;
    if (::rename(from.c_str(), aside.c_str()) != 0) break;
    return std::make_shared<OldDisc>(aside, held);
  }
  ::close(held);
  return nullptr;
}

// The old disc at `from` goes aside for a removal in the background, or,
// where it cannot, is removed at once.
void setAside(const DiscPlaces& places, const fs::path& from, Swap& swap) {
  swap.swapped = true;
  swap.old = putAside(places, from);
  if (!swap.old) swap.failure = removeTree(from);
}

bool exchange(const fs::path& first, const fs::path& second, int& error) {
#if defined(__linux__) && defined(RENAME_EXCHANGE)
  if (::renameat2(AT_FDCWD, first.c_str(), AT_FDCWD, second.c_str(), RENAME_EXCHANGE) == 0) return true;
  error = errno;
#else
  error = EINVAL;
#endif
  return false;
}

}  // namespace

DiscPlaces::DiscPlaces(const fs::path& disc)
    : disc(disc),
      staging(disc.parent_path() / ("." + disc.filename().string() + "-unpacking")),
      replaced(disc.parent_path() / ("." + disc.filename().string() + "-replaced")),
      oldPrefix("." + disc.filename().string() + "-old-") {}

OldDisc::~OldDisc() { ::close(m_held); }

std::optional<TreeFailure> OldDisc::removeAtIdlePriority() const {
  // On a kernel without I/O classes the removal runs at the usual one.
  (void)::syscall(SYS_ioprio_set, IOPRIO_WHO_PROCESS, 0, IOPRIO_PRIO_VALUE(IOPRIO_CLASS_IDLE, 0));
  return removeTree(m_path);
}

DiscPlace whatStandsAt(const fs::path& disc, const std::string& chosen) {
  std::optional<struct stat> status = lookAt(disc);
  if (!status) return errno == ENOENT ? DiscPlace::Free : DiscPlace::Foreign;
  if (S_ISLNK(status->st_mode) || isMarked(disc)) return DiscPlace::Replaceable;
  bool named = !chosen.empty() && fs::path(chosen).lexically_normal() == disc.lexically_normal();
  if (S_ISDIR(status->st_mode) && named && isDisc(disc.string())) return DiscPlace::Replaceable;
  return DiscPlace::Foreign;
}

std::error_code markAsOurs(const fs::path& folder) {
  int fd = ::open((folder / markerName).c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (fd < 0) return lastError();
  bool written = ::write(fd, markerText.data(), markerText.size()) == static_cast<ssize_t>(markerText.size());
  std::error_code error = written ? std::error_code() : lastError();
  if (::close(fd) != 0 && !error) error = lastError();
  return error;
}

std::optional<TreeFailure> clearLeftovers(const DiscPlaces& places) {
  if (isMarked(places.replaced) && !lookAt(places.disc)) {
    if (::rename(places.replaced.c_str(), places.disc.c_str()) != 0) return failureAt(places.replaced);
  }
  if (std::optional<TreeFailure> failure = clearLeftover(places.replaced)) return failure;
  if (std::optional<TreeFailure> failure = clearLeftover(places.staging)) return failure;
  return clearOldDiscs(places);
}

std::error_code makeStaging(const DiscPlaces& places) {
  if (::mkdir(places.staging.c_str(), 0700) != 0) return lastError();
  return markAsOurs(places.staging);
}

std::optional<TreeFailure> removeSpecialFiles(const fs::path& folder) {
  TreeVisit removal;
  removal.entry = [](int directory, const char* name, const struct stat& status) {
    bool special =
        S_ISCHR(status.st_mode) || S_ISBLK(status.st_mode) || S_ISFIFO(status.st_mode) || S_ISSOCK(status.st_mode);
    return !special || ::unlinkat(directory, name, 0) == 0 ? 0 : errno;
  };
  return walkTree(folder, removal);
}

Swap swapIntoPlace(const DiscPlaces& places) {
  Swap swap;
  // The staging folder was its owner's alone while the image went in.
  if (::chmod(places.staging.c_str(), 0755) != 0) {
    swap.failure = failureAt(places.staging);
    return swap;
  }
  std::optional<struct stat> old = lookAt(places.disc);
  if (!old) {
    swap.swapped = ::rename(places.staging.c_str(), places.disc.c_str()) == 0;
    if (!swap.swapped) swap.failure = failureAt(places.disc);
    return swap;
  }
  // Marked before it moves, so that a launcher killed before the removal
  // leaves a tree the next start knows as its own. A folder we cannot mark
  // still goes: the next start then only names it.
  if (S_ISDIR(old->st_mode)) (void)markAsOurs(places.disc);
  int error = 0;
  if (exchange(places.staging, places.disc, error)) {
    setAside(places, places.staging, swap);
    return swap;
  }
  if (error != EINVAL && error != ENOSYS && error != ENOTSUP) {
    swap.failure = TreeFailure{places.disc, {error, std::generic_category()}};
    return swap;
  }
  // No exchange on this file system: two renames, the old disc put back
  // should the second fail.
  if (::rename(places.disc.c_str(), places.replaced.c_str()) != 0) {
    swap.failure = failureAt(places.disc);
    return swap;
  }
  if (::rename(places.staging.c_str(), places.disc.c_str()) != 0) {
    swap.failure = failureAt(places.disc);
    (void)::rename(places.replaced.c_str(), places.disc.c_str());
    return swap;
  }
  setAside(places, places.replaced, swap);
  return swap;
}

bool hasLeftovers(const DiscPlaces& places) {
  return lookAt(places.staging) || lookAt(places.replaced) || !oldDiscs(places).empty();
}

}  // namespace verrowin
