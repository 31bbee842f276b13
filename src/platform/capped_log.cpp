// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/capped_log.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace verrowin {
namespace {

// A line longer than this is shown cut short.
constexpr std::size_t longestLine = 1000;

// "[2/5] translating": the stage lines a kit writes.
bool isStageLine(std::string_view line) {
  std::size_t at = line.find_first_not_of(" \t");
  if (at == std::string_view::npos || line[at] != '[') return false;
  // In "[2/5] x", `at` is 0, `slash` 2 and `close` 4. A search that stops right where it began
  // found no digit, so "[/5]" and "[2/]" are refused.
  std::size_t slash = line.find_first_not_of("0123456789", at + 1);
  if (slash == at + 1 || slash == std::string_view::npos || line[slash] != '/') return false;
  std::size_t close = line.find_first_not_of("0123456789", slash + 1);
  return close != slash + 1 && close != std::string_view::npos && line[close] == ']';
}

// Cuts before a UTF-8 sequence that the limit would split.
void cutAtCharacter(std::string& text, std::size_t limit) {
  if (text.size() <= limit) return;
  while (limit > 0 && (static_cast<unsigned char>(text[limit]) & 0xC0) == 0x80) --limit;
  text.resize(limit);
}

}  // namespace

CappedLog::CappedLog(const std::filesystem::path& path, std::uint64_t keep) : m_file(path, keep) {
  if (!m_file.isOpen()) return;
  int ends[2];
  if (::pipe2(ends, O_CLOEXEC) != 0) {
    m_file.append("[no pipe for this log: " + std::error_code(errno, std::generic_category()).message() + "]\n");
    // Both ends stay -1, so drain() and finish() do nothing here, and the file is finished by its
    // own destructor.
    return;
  }
  ::fcntl(ends[0], F_SETFL, ::fcntl(ends[0], F_GETFL) | O_NONBLOCK);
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
      const std::string_view bytes(buffer, static_cast<std::size_t>(got));
      noteLines(bytes);
      m_file.append(bytes);
      continue;
    }
    if (got < 0 && errno == EINTR) continue;
    // Either the pipe is empty for now or every writer has closed it.
    return;
  }
}

void CappedLog::finish() {
  if (m_input < 0) return;
  ::close(m_input);
  // Marks the log as finished, so that the destructor's call returns at once.
  m_input = -1;
  drain();
  ::close(m_output);
  m_output = -1;
  // Last, because the bytes just drained still belong in the tail.
  m_file.finish();
}

void CappedLog::noteLines(std::string_view bytes) {
  for (char c : bytes) {
    // A carriage return ends a line too: progress meters redraw with it.
    if (c != '\n' && c != '\r') {
      // Lets one byte more than the limit in, by which cutAtCharacter sees that the line is too
      // long and whether the cut would split a character.
      if (m_line.size() <= longestLine) m_line += c;
      continue;
    }
    // The "\n" of a "\r\n" pair lands here and must not replace the latest line with an empty one.
    if (m_line.empty()) continue;
    cutAtCharacter(m_line, longestLine);
    if (isStageLine(m_line)) m_lines.latestStage = m_line;
    m_lines.latest = std::move(m_line);
    // A moved-from string has no promised content, so it is emptied before the next line.
    m_line.clear();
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
  // The watch stops as soon as the child has ended, perhaps with output still in the pipe; this
  // takes it in.
  if (log) log->finish();
  return result;
}

ExitStatus runLogged(ChildSpec command, const std::optional<std::filesystem::path>& log) {
  std::optional<CappedLog> file;
  if (log) file.emplace(*log);
  return runLogged(std::move(command), file ? &*file : nullptr).status;
}

}  // namespace verrowin
