// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/capped_log.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace verrowin {
namespace {

// A line longer than this is shown cut short.
constexpr std::size_t longestLine = 1000;

// "[2/5] translating": the stage lines a kit writes.
bool isStageLine(std::string_view line) {
  std::size_t at = line.find_first_not_of(" \t");
  if (at == std::string_view::npos || line[at] != '[') return false;
  // For "[2/5] x" the slash is found at 2 and the bracket at 4; a number without digits, as in
  // "[/5]", is refused.
  std::size_t slash = line.find_first_not_of("0123456789", at + 1);
  if (slash == at + 1 || slash == std::string_view::npos || line[slash] != '/') return false;
  std::size_t close = line.find_first_not_of("0123456789", slash + 1);
  return close != slash + 1 && close != std::string_view::npos && line[close] == ']';
}

// Cuts before a UTF-8 sequence that the limit would split.
void cutAtCharacter(std::string& text, std::size_t limit) {
  // Past this test text[limit], the first byte to drop, exists; while it is a continuation byte
  // the cut moves back towards the character's first byte.
  if (text.size() <= limit) return;
  while (limit > 0 && (static_cast<unsigned char>(text[limit]) & 0xC0) == 0x80) --limit;
  text.resize(limit);
}

}  // namespace

CappedLog::CappedLog(const std::filesystem::path& path, std::uint64_t keep) : m_file(path), m_keep(keep) {
  // Both ends stay -1, so the child gets the null device and drain() and finish() return at once.
  if (m_file.descriptor() < 0) return;
  int ends[2];
  if (::pipe2(ends, O_CLOEXEC) != 0) {
    std::string note = "[no pipe for this log: " + std::error_code(errno, std::generic_category()).message() + "]\n";
    writeOut(note);
    return;
  }
  ::fcntl(ends[0], F_SETFL, ::fcntl(ends[0], F_GETFL) | O_NONBLOCK);
  // Only our end is non-blocking: drain() stops at an empty pipe, while the child still waits when
  // it is full.
  m_output = ends[0];
  m_input = ends[1];
}

CappedLog::~CappedLog() { finish(); }

void CappedLog::drain() {
  if (m_output < 0) return;
  char buffer[65536];
  for (;;) {
    ssize_t got = ::read(m_output, buffer, sizeof buffer);
    if (got > 0) {
      take({buffer, static_cast<std::size_t>(got)});
      continue;
    }
    if (got < 0 && errno == EINTR) continue;
    return;
  }
}

void CappedLog::finish() {
  // A closed write end marks the log as finished, so the destructor's call after an explicit one
  // does nothing.
  if (m_input < 0) return;
  ::close(m_input);
  m_input = -1;
  drain();
  ::close(m_output);
  m_output = -1;
  std::uint64_t tailSize = m_tailFull ? m_tail.size() : m_tailAt;
  // With a keep of 10 and 25 bytes taken, head and tail hold 10 each and 5 are left out.
  if (std::uint64_t leftOut = m_total - m_headWritten - tailSize) {
    std::string note = m_headEndsLine ? "" : "\n";
    note += "[\u2026 " + std::to_string(leftOut) + " bytes left out \u2026]\n";
    writeOut(note);
  }
  std::string_view ring(m_tail.data(), m_tail.size());
  // In a full ring m_tailAt is where the oldest byte lies, so that part goes out before the front.
  if (m_tailFull) writeOut(ring.substr(m_tailAt));
  writeOut(ring.substr(0, m_tailAt));
}

void CappedLog::take(std::string_view bytes) {
  m_total += bytes.size();
  noteLines(bytes);
  // m_headWritten never passes m_keep, so the difference cannot wrap.
  std::size_t toHead = static_cast<std::size_t>(std::min<std::uint64_t>(bytes.size(), m_keep - m_headWritten));
  if (toHead > 0) {
    writeOut(bytes.substr(0, toHead));
    m_headWritten += toHead;
    m_headEndsLine = bytes[toHead - 1] == '\n';
  }
  keepInTail(bytes.substr(toHead));
}

void CappedLog::noteLines(std::string_view bytes) {
  for (char c : bytes) {
    // A carriage return ends a line too: progress meters redraw with it.
    if (c != '\n' && c != '\r') {
      // One byte more than the limit is kept, so cutAtCharacter() can see whether the cut splits a
      // character.
      if (m_line.size() <= longestLine) m_line += c;
      continue;
    }
    // Also swallows the second half of a "\r\n".
    if (m_line.empty()) continue;
    cutAtCharacter(m_line, longestLine);
    if (isStageLine(m_line)) m_lines.latestStage = m_line;
    m_lines.latest = std::move(m_line);
    m_line.clear();
  }
}

void CappedLog::keepInTail(std::string_view bytes) {
  if (bytes.empty()) return;
  // The ring is allocated only when output outgrows the head.
  if (m_tail.empty()) m_tail.resize(static_cast<std::size_t>(m_keep));
  // Only the end of so large a piece survives. A keep of 0 always lands here too, so the modulo
  // below never divides by zero.
  if (bytes.size() >= m_tail.size()) {
    bytes = bytes.substr(bytes.size() - m_tail.size());
    std::copy(bytes.begin(), bytes.end(), m_tail.begin());
    m_tailAt = 0;
    m_tailFull = true;
    return;
  }
  // In a ring of 10 at position 8, 5 bytes go 2 to the end and 3 to the front, leaving m_tailAt at
  // 3.
  std::size_t first = std::min(bytes.size(), m_tail.size() - m_tailAt);
  std::copy_n(bytes.begin(), first, m_tail.begin() + static_cast<std::ptrdiff_t>(m_tailAt));
  std::copy(bytes.begin() + static_cast<std::ptrdiff_t>(first), bytes.end(), m_tail.begin());
  if (m_tailAt + bytes.size() >= m_tail.size()) m_tailFull = true;
  m_tailAt = (m_tailAt + bytes.size()) % m_tail.size();
}

void CappedLog::writeOut(std::string_view bytes) {
  // A log that cannot be written (a full disk) loses its bytes, never the
  // build: the pipe is drained all the same.
  while (!bytes.empty()) {
    ssize_t written = ::write(m_file.descriptor(), bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return;
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
}

RunResult runLogged(ChildSpec command, CappedLog* log, ChildWatch watch) {
  command.standardOutput = log ? ChildStream::into(log->input()) : ChildStream::nullDevice();
  command.standardError = command.standardOutput;
  if (log && log->output() >= 0) {
    watch.output = log->output();
    watch.onOutput = [log] { log->drain(); };
  }
  RunResult result = runChild(command, watch);
  // The child's last output may still wait in the pipe; this takes it in before the tail is
  // written.
  if (log) log->finish();
  return result;
}

ExitStatus runLogged(ChildSpec command, const std::optional<std::filesystem::path>& log) {
  std::optional<CappedLog> file;
  if (log) file.emplace(*log);
  return runLogged(std::move(command), file ? &*file : nullptr).status;
}

}  // namespace verrowin
