// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/log_excerpt.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string_view>

#include "files/text.h"

namespace verrowin {
namespace {

// The length of the bytes without a UTF-8 sequence cut off at their end.
std::size_t withoutCutCharacter(std::string_view bytes) {
  for (std::size_t back = 1; back <= 3 && back <= bytes.size(); ++back) {
    const auto byte = static_cast<unsigned char>(bytes[bytes.size() - back]);
    if ((byte & 0xC0) == 0x80) continue;  // a continuation byte: look further back
    const std::size_t length = (byte & 0xE0) == 0xC0 ? 2 : (byte & 0xF0) == 0xE0 ? 3 : (byte & 0xF8) == 0xF0 ? 4 : 1;
    return length > back ? bytes.size() - back : bytes.size();
  }
  return bytes.size();
}

// A NUL would end the text in the widgets that show it.
std::string shownText(std::string_view bytes) {
  std::string text;
  text.reserve(bytes.size());
  for (char c : repairedUtf8(bytes)) {
    if (c == '\0')
      text += "\u2400";
    else
      text += c;
  }
  return text;
}

bool readAt(int fd, std::uint64_t from, std::string& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t got = ::pread(fd, bytes.data() + done, bytes.size() - done, static_cast<off_t>(from + done));
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return false;
    if (got == 0) break;  // cut short meanwhile
    done += static_cast<std::size_t>(got);
  }
  bytes.resize(done);
  return true;
}

}  // namespace

LogExcerpt readLog(const std::filesystem::path& path, const LogPosition& after, std::uint64_t limit) {
  LogExcerpt result;
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) {
    result.outcome = errno == ENOENT ? LogExcerpt::Outcome::Missing : LogExcerpt::Outcome::Failed;
    return result;
  }
  struct stat info {};
  if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    return result;
  }
  const auto size = static_cast<std::uint64_t>(info.st_size);
  const bool sameFile = after.inode == info.st_ino && after.device == info.st_dev && after.end > 0 && size >= after.end;
  result.fresh = !sameFile || after.shown + (size - after.end) > limit;
  // One byte early, so that a line starting right at the cut is kept.
  const std::uint64_t from = !result.fresh ? after.end : size > limit ? size - limit - 1 : 0;
  std::string bytes(static_cast<std::size_t>(size - from), '\0');
  const bool read = readAt(fd, from, bytes);
  ::close(fd);
  if (!read) return result;

  std::size_t start = 0;
  // A line cut at the front is left out whole.
  if (result.fresh && from > 0)
    if (const std::size_t newline = bytes.find('\n'); newline != std::string::npos) start = newline + 1;
  const std::size_t end = start + withoutCutCharacter(std::string_view(bytes).substr(start));
  result.outcome = LogExcerpt::Outcome::Read;
  result.text = shownText(std::string_view(bytes).substr(start, end - start));
  result.leftOut = result.fresh ? from + start : 0;
  result.position = {info.st_dev, info.st_ino, from + end, (result.fresh ? 0 : after.shown) + (end - start)};
  return result;
}

}  // namespace verrowin
