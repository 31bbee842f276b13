// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include "files/key_values.h"

namespace verrowin {

// The settings file, kept as its lines so that everything we do not set
// (the engine's keys, comments, blank lines, their order) survives a
// rewrite byte for byte. The lines are parsed once, into an index of the
// lines that carry each key, so that a lookup costs the same however long
// the file is.
class IniFile final : public KeyValues {
 public:
  IniFile() = default;
  // Never fails: a missing, unreadable, non-UTF-8 or huge file has no lines.
  explicit IniFile(const std::filesystem::path& path);

  // Filled or replaced directly only before the first lookup or set():
  // from then on set() keeps the index in step with them.
  std::vector<std::string> lines;

  std::optional<std::string> string(std::string_view key) const override;
  // Puts key=value in place of the first line with the key, drops the other
  // lines with it, or appends the line when no line has the key.
  void set(std::string_view key, std::string_view value);

  // Replaces the file atomically; an empty error code on success.
  std::error_code write(const std::filesystem::path& path) const;

  // True when a file stood at the path but could not be read as text, so
  // that its bytes are kept aside before a rewrite replaces them.
  bool unreadable() const { return m_unreadable; }

  // The key and value a line carries, if any.
  static std::optional<std::pair<std::string_view, std::string_view>> parse(std::string_view line);

 private:
  // The lines that carry one key: the first (which set() replaces), the
  // last (whose value counts) and how many; none in an empty slot.
  // Sixteen bytes, as the table is walked at random: a file holds fewer
  // than 2^32 lines (it is at most 4 MiB).
  struct KeyLines {
    std::uint32_t hash = 0;
    std::uint32_t first = 0;
    std::uint32_t last = 0;
    std::uint32_t count = 0;
  };

  // Builds the index again unless it was built for these lines (a file
  // filled directly is indexed at its first lookup).
  void keepIndexInStep() const;
  void reindex() const;
  // The key's slot: the one holding it, else the empty one it would take.
  KeyLines& slotOf(std::string_view key, std::uint32_t hash) const;

  bool m_unreadable = false;
  // An open-addressing table, a power of two at least twice the keys: a
  // node-based map made a start with a 100,000-line file cost twice a
  // plain one in allocations alone (bench/settings_bench).
  mutable std::vector<KeyLines> m_slots;
  mutable std::size_t m_keyCount = 0;
  mutable std::size_t m_indexedLines = 0;
};

}  // namespace verrowin
