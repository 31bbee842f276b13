// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/capped_file.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <string>

namespace verrowin {

// Keeps the start and the end of an endless stream within a fixed size. Bytes go straight to the
// file until the head holds `keep` of them; later ones go round a ring in memory, which reaches
// the file only in finish(). The destructor calls finish() as well.
CappedFile::CappedFile(const std::filesystem::path& path, std::uint64_t keep) : m_file(path), m_keep(keep) {}

CappedFile::~CappedFile() { finish(); }

void CappedFile::append(std::string_view bytes) {
  m_total += bytes.size();
  // With a keep of 10 and 8 bytes in the head, 5 new bytes split into 2 for the head and 3 for the
  // tail.
  std::size_t toHead = static_cast<std::size_t>(std::min<std::uint64_t>(bytes.size(), m_keep - m_headWritten));
  if (toHead > 0) {
    writeOut(bytes.substr(0, toHead));
    m_headWritten += toHead;
    m_headEndsLine = bytes[toHead - 1] == '\n';
  }
  keepInTail(bytes.substr(toHead));
}

void CappedFile::finish() {
  if (m_finished) return;
  m_finished = true;
  std::uint64_t tailSize = m_tailFull ? m_tail.size() : m_tailAt;
  // With a keep of 10, 25 bytes leave 25 - 10 - 10 = 5 out.
  if (std::uint64_t leftOut = m_total - m_headWritten - tailSize) {
    std::string note = m_headEndsLine ? "" : "\n";
    note += "[\u2026 " + std::to_string(leftOut) + " bytes left out \u2026]\n";
    writeOut(note);
  }
  std::string_view ring(m_tail.data(), m_tail.size());
  // In a full ring the oldest byte is at m_tailAt, so that part goes first.
  if (m_tailFull) writeOut(ring.substr(m_tailAt));
  writeOut(ring.substr(0, m_tailAt));
}

void CappedFile::keepInTail(std::string_view bytes) {
  if (bytes.empty()) return;
  if (m_tail.empty()) m_tail.resize(static_cast<std::size_t>(m_keep));
  if (bytes.size() >= m_tail.size()) {
    bytes = bytes.substr(bytes.size() - m_tail.size());
    std::copy(bytes.begin(), bytes.end(), m_tail.begin());
    m_tailAt = 0;
    m_tailFull = true;
    return;
  }
  // In a ring of 10 at position 8, 5 bytes go to 8 and 9, then 0 to 2, and the next position is 3.
  std::size_t first = std::min(bytes.size(), m_tail.size() - m_tailAt);
  std::copy_n(bytes.begin(), first, m_tail.begin() + static_cast<std::ptrdiff_t>(m_tailAt));
  std::copy(bytes.begin() + static_cast<std::ptrdiff_t>(first), bytes.end(), m_tail.begin());
  if (m_tailAt + bytes.size() >= m_tail.size()) m_tailFull = true;
  m_tailAt = (m_tailAt + bytes.size()) % m_tail.size();
}

void CappedFile::writeOut(std::string_view bytes) {
  // A log that cannot be written (a full disk) loses its bytes, never the
  // work whose output it is: its writer keeps being read all the same.
  while (!bytes.empty()) {
    ssize_t written = ::write(m_file.descriptor(), bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return;
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
}

}  // namespace verrowin
