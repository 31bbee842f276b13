// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <filesystem>
#include <string_view>
#include <vector>

#include "platform/log_file.h"

namespace verrowin {

// A log file that never grows without bound: of all the bytes appended,
// the first and the last `keep` are kept, with one "[… N bytes left out …]"
// line between them. The file is created anew (LogFile); without it the
// bytes are dropped.
class CappedFile {
 public:
  static constexpr std::uint64_t defaultKeep = std::uint64_t{32} << 20;

  explicit CappedFile(const std::filesystem::path& path, std::uint64_t keep = defaultKeep);
  ~CappedFile();
  CappedFile(const CappedFile&) = delete;
  CappedFile& operator=(const CappedFile&) = delete;

  bool isOpen() const { return m_file.descriptor() >= 0; }

  void append(std::string_view bytes);
  // Writes the kept tail after the head; nothing is appended after it.
  void finish();

 private:
  void keepInTail(std::string_view bytes);
  void writeOut(std::string_view bytes);

  LogFile m_file;
  std::uint64_t m_keep;
  std::uint64_t m_headWritten = 0;
  bool m_headEndsLine = true;
  std::uint64_t m_total = 0;
  std::vector<char> m_tail;  // a ring of the latest bytes past the head
  std::size_t m_tailAt = 0;
  bool m_tailFull = false;
  bool m_finished = false;
};

}  // namespace verrowin
