// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/tree_walk.h"

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <string>
#include <vector>

namespace verrowin {
namespace {

namespace fs = std::filesystem;

// Which entry a name stands for, and on which mount it lies.
struct Identity {
  struct stat status {};
  std::uint64_t mount = 0;
  bool sameEntry(const Identity& other) const {
    return status.st_dev == other.status.st_dev && status.st_ino == other.status.st_ino;
  }
};

// Returns 0, or the errno of the call that failed. Where statx is missing, mount keeps its 0 and
// st_dev alone tells mounts apart.
int identify(int directory, const char* name, Identity& identity) {
#if defined(__linux__) && defined(STATX_MNT_ID)
  // The mount's id tells a bind mount of the same file system apart, which
  // st_dev cannot.
  struct statx extended {};
  if (::statx(directory, name, AT_SYMLINK_NOFOLLOW, STATX_BASIC_STATS | STATX_MNT_ID, &extended) == 0) {
    if (::fstatat(directory, name, &identity.status, AT_SYMLINK_NOFOLLOW) != 0) return errno;
    identity.mount = (extended.stx_mask & STATX_MNT_ID) ? extended.stx_mnt_id : 0;
    return 0;
  }
  if (errno != ENOSYS) return errno;
#endif
  return ::fstatat(directory, name, &identity.status, AT_SYMLINK_NOFOLLOW) == 0 ? 0 : errno;
}

bool onOtherMount(const Identity& folder, const Identity& root) {
  return folder.status.st_dev != root.status.st_dev || folder.mount != root.mount;
}

// Opens the folder for listing, first giving its owner every right on it.
int openFolder(int directory, const char* name, const Identity& identity, int& fd) {
  constexpr mode_t ownerAll = S_IRWXU;
  // A folder that already grants its owner everything is left untouched. Otherwise the other bits
  // are kept: 0555 becomes 0755.
  if ((identity.status.st_mode & ownerAll) != ownerAll &&
      ::fchmodat(directory, name, (identity.status.st_mode & 07777) | ownerAll, 0) != 0)
    return errno;
  fd = ::openat(directory, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return errno;
  struct stat opened {};
  // Replaced between the look and the open: not the folder we decided on.
  if (::fstat(fd, &opened) != 0 || opened.st_dev != identity.status.st_dev || opened.st_ino != identity.status.st_ino) {
    ::close(fd);
    fd = -1;
    return EBUSY;
  }
  return 0;
}

// The folder's names, read at once so that its descriptor can be let go.
int listFolder(int fd, std::vector<std::string>& names) {
  // closedir closes the descriptor its stream was made from, so the stream gets a duplicate and fd
  // stays open for the caller to keep as m_fd.
  int copy = ::dup(fd);
  if (copy < 0) return errno;
  DIR* folder = ::fdopendir(copy);
  if (!folder) {
    int error = errno;
    ::close(copy);
    return error;
  }
  // readdir returns null at the end and on failure alike; errno tells them apart.
  errno = 0;
  // NOLINTNEXTLINE(concurrency-mt-unsafe): one thread reads each stream.
  while (const dirent* entry = ::readdir(folder)) {
    std::string name = entry->d_name;
    if (name != "." && name != "..") names.push_back(std::move(name));
  }
  int error = errno;
  ::closedir(folder);
  return error;
}

// A folder the walk is inside of. The stack runs from the root to the current folder, and pending
// holds the names in it not yet taken.
struct Frame {
  std::string name;
  Identity identity;
  std::vector<std::string> pending;
};

// Walks with a stack of its own instead of recursion, so depth costs memory but neither call stack
// nor descriptors. Between steps m_fd is open on the folder of the last frame, and that frame's
// pending names are looked up relative to it.
class Walk {
 public:
  Walk(const fs::path& root, const TreeVisit& visit) : m_root(root), m_visit(visit) {}
  ~Walk() {
    if (m_fd >= 0) ::close(m_fd);
  }
  Walk(const Walk&) = delete;
  Walk& operator=(const Walk&) = delete;

  std::optional<TreeFailure> run() {
    Identity root;
    if (int error = identify(AT_FDCWD, m_root.c_str(), root)) {
      if (error == ENOENT) return std::nullopt;
      return failure(error, "");
    }
    if (!S_ISDIR(root.status.st_mode)) {
      if (int error = m_visit.entry(AT_FDCWD, m_root.c_str(), root.status)) return failure(error, "");
      return std::nullopt;
    }
    m_rootIdentity = root;
    if (int error = enter(AT_FDCWD, m_root.string(), root)) return failure(error, "");
    while (!m_frames.empty()) {
      if (m_frames.back().pending.empty()) {
        if (std::optional<TreeFailure> failed = leave()) return failed;
        continue;
      }
      // Moved out first: step may push a frame, which can relocate the vector the name lay in.
      std::string name = std::move(m_frames.back().pending.back());
      m_frames.back().pending.pop_back();
      if (std::optional<TreeFailure> failed = step(name)) return failed;
    }
    return std::nullopt;
  }

 private:
  // Nothing of the walk changes until the folder is both open and listed, so after an error the
  // last frame is still the parent and failure can append the name to its path.
  int enter(int directory, const std::string& name, const Identity& identity) {
    int fd = -1;
    if (int error = openFolder(directory, name.c_str(), identity, fd)) return error;
    Frame frame{name, identity, {}};
    if (int error = listFolder(fd, frame.pending)) {
      ::close(fd);
      return error;
    }
    // Closed only here, since directory is this same descriptor when a subfolder is opened.
    if (m_fd >= 0) ::close(m_fd);
    m_fd = fd;
    m_frames.push_back(std::move(frame));
    return 0;
  }

  std::optional<TreeFailure> step(const std::string& name) {
    Identity identity;
    if (int error = identify(m_fd, name.c_str(), identity)) {
      // Gone since its folder was listed: nothing left to visit.
      if (error == ENOENT) return std::nullopt;
      return failure(error, name);
    }
    if (!S_ISDIR(identity.status.st_mode)) {
      if (int error = m_visit.entry(m_fd, name.c_str(), identity.status)) return failure(error, name);
      return std::nullopt;
    }
    // Another file system mounted inside: not ours to walk.
    if (onOtherMount(identity, m_rootIdentity)) return failure(EBUSY, name);
    if (int error = enter(m_fd, name, identity)) return failure(error, name);
    return std::nullopt;
  }

  // Back to the parent through "..", checked to be the folder we came from.
  std::optional<TreeFailure> leave() {
    Frame done = std::move(m_frames.back());
    m_frames.pop_back();
    if (m_frames.empty()) {
      ::close(m_fd);
      m_fd = -1;
      if (m_visit.afterFolder)
        if (int error = m_visit.afterFolder(AT_FDCWD, m_root.c_str())) return failure(error, "");
      return std::nullopt;
    }
    // Opened while m_fd is still there, because ".." is resolved from it.
    int parent = ::openat(m_fd, "..", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    Identity found;
    int error = parent < 0 ? errno : identify(parent, ".", found);
    // If the folder was moved during the walk, ".." leads somewhere else, and the names still
    // pending would be looked up in the wrong folder.
    if (!error && !found.sameEntry(m_frames.back().identity)) error = EBUSY;
    if (error) {
      if (parent >= 0) ::close(parent);
      // Put back so that failure names this folder, not its parent.
      m_frames.push_back(std::move(done));
      return failure(error, "");
    }
    ::close(m_fd);
    m_fd = parent;
    // m_fd is now the parent and the finished folder's own descriptor is closed, so the callback
    // can act on the folder by name.
    if (m_visit.afterFolder)
      if (int failed = m_visit.afterFolder(m_fd, done.name.c_str())) return failure(failed, done.name);
    return std::nullopt;
  }

  TreeFailure failure(int error, const std::string& name) const {
    fs::path where = m_root;
    // Frame 0 holds the root's whole path, already in where. Root /a with further frames b and c
    // and name d gives /a/b/c/d.
    for (std::size_t i = 1; i < m_frames.size(); ++i) where /= m_frames[i].name;
    if (!name.empty()) where /= name;
    return {where, {error, std::generic_category()}};
  }

  const fs::path& m_root;
  const TreeVisit& m_visit;
  Identity m_rootIdentity;
  std::vector<Frame> m_frames;
  int m_fd = -1;
};

}  // namespace

std::optional<TreeFailure> walkTree(const fs::path& root, const TreeVisit& visit) { return Walk(root, visit).run(); }

}  // namespace verrowin
