// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/ini_file.h"

#include <algorithm>
#include <cstdint>

#include "files/atomic_write.h"
#include "files/text.h"

namespace verrowin {
namespace {

// memchr finds line ends many bytes at a time; a count byte by byte cost a
// long file more than splitting it.
std::size_t lineCount(std::string_view text) {
  // Starts at one for the text after the last line end: "a=1\nb=2" has one line end and counts
  // two. The result only sizes a reservation.
  std::size_t count = 1;
  for (std::size_t at = text.find('\n'); at != std::string_view::npos; at = text.find('\n', at + 1)) ++count;
  return count;
}

}  // namespace

IniFile::IniFile(const std::filesystem::path& path) {
  SettingsText read = readSettingsText(path);
  m_unreadable = read.unreadable;
  // Leaves no lines and no index; the first lookup builds one through keepIndexInStep().
  if (!read.text) return;
  std::string_view text = *read.text;
  lines.reserve(lineCount(text));
  forEachLine(text, [this](std::string_view line) { lines.emplace_back(line); });
  reindex();
}

namespace {

// Cut to 32 bits, so different keys may share a hash; slotOf() therefore compares the key text
// too.
std::uint32_t hashOf(std::string_view key) { return static_cast<std::uint32_t>(std::hash<std::string_view>()(key)); }

}  // namespace

// Linear probing: returns the key's slot, or the free slot where it would go. The mask needs a
// power-of-two table size, and the search for an absent key ends only because a slot is always
// free. A used slot's first line must still parse, as the result is dereferenced unchecked.
IniFile::KeyLines& IniFile::slotOf(std::string_view key, std::uint32_t hash) const {
  const std::size_t mask = m_slots.size() - 1;
  for (std::size_t at = hash & mask;; at = (at + 1) & mask) {
    KeyLines& slot = m_slots[at];
    if (slot.count == 0) return slot;
    if (slot.hash == hash && parse(lines[slot.first])->first == key) return slot;
  }
}

void IniFile::reindex() const {
  // Keeps the table at most half full: 7 lines need 16 slots and fit, 8 lines need 18 and get 32.
  std::size_t size = 16;
  while (size < 2 * lines.size() + 2) size *= 2;
  m_slots.assign(size, KeyLines{});
  m_keyCount = 0;
  for (std::size_t line = 0; line < lines.size(); ++line) {
    auto pair = parse(lines[line]);
    if (!pair) continue;
    const std::uint32_t hash = hashOf(pair->first);
    KeyLines& slot = slotOf(pair->first, hash);
    if (slot.count == 0) {
      slot = {hash, static_cast<std::uint32_t>(line), static_cast<std::uint32_t>(line), 0};
      ++m_keyCount;
    }
    // For "k=1", "x=2", "k=3" the slot of "k" ends with first 0, last 2 and count 2.
    slot.last = static_cast<std::uint32_t>(line);
    ++slot.count;
  }
  m_indexedLines = lines.size();
}

// Compares the number of lines only, so a step that changes which key a line carries without
// changing that number has to call reindex() itself, as set() does.
void IniFile::keepIndexInStep() const {
  if (m_slots.empty() || m_indexedLines != lines.size()) reindex();
}

std::optional<std::pair<std::string_view, std::string_view>> IniFile::parse(std::string_view line) {
  // The CR of a CR LF line end is not part of the value.
  if (line.ends_with('\r')) line.remove_suffix(1);
  // A "#" starts a comment anywhere in the line, even inside a value, while only the first "="
  // divides: "a=b=c # x" gives "a" and "b=c".
  line = line.substr(0, line.find('#'));
  std::size_t equals = line.find('=');
  if (equals == std::string_view::npos) return std::nullopt;
  std::string_view key = trimmedHorizontalSpace(line.substr(0, equals));
  if (key.empty()) return std::nullopt;
  return std::pair{key, trimmedHorizontalSpace(line.substr(equals + 1))};
}

std::optional<std::string> IniFile::string(std::string_view key) const {
  keepIndexInStep();
  const KeyLines& found = slotOf(key, hashOf(key));
  if (found.count == 0) return std::nullopt;
  // Of several lines with the same key, the last one counts.
  return std::string(parse(lines[found.last])->second);
}

void IniFile::set(std::string_view key, std::string_view value) {
  keepIndexInStep();
  std::string newLine = std::string(key) + "=" + std::string(value);
  auto carriesKey = [key](const std::string& line) {
    auto pair = parse(line);
    return pair && pair->first == key;
  };
  // A key that the written line does not carry back (one with "#", "=" or
  // spaces around it) changes which lines carry which key: indexed anew.
  const bool carriedBack = carriesKey(newLine);
  const std::uint32_t hash = hashOf(key);
  KeyLines& found = slotOf(key, hash);
  if (found.count == 0) {
    lines.push_back(std::move(newLine));
    // Room for the new key at twice the keys, else indexed anew.
    if (!carriedBack || 2 * (m_keyCount + 1) > m_slots.size()) {
      // With 16 slots the ninth key gets here, as 2 * 9 exceeds 16.
      reindex();
      return;
    }
    const auto line = static_cast<std::uint32_t>(lines.size() - 1);
    found = {hash, line, line, 1};
    ++m_keyCount;
    m_indexedLines = lines.size();
    return;
  }
  const KeyLines at = found;
  lines[at.first] = std::move(newLine);
  // The same line still carries the same key, so the index holds as it is.
  if (at.count == 1 && carriedBack) return;
  const auto first = lines.begin() + static_cast<std::ptrdiff_t>(at.first);
  // The key keeps the place of its first line, and later duplicates go, or string() would still
  // return the old value of the last one. The search starts after the line just written so as to
  // spare it. Erasing shifts line numbers, hence the new index.
  lines.erase(std::remove_if(std::next(first), lines.end(), carriesKey), lines.end());
  reindex();
}

std::error_code IniFile::write(const std::filesystem::path& path) const {
  std::string text;
  std::size_t size = 1;
  for (const std::string& line : lines) size += line.size() + 1;
  text.reserve(size);
  for (const std::string& line : lines) {
    text += line;
    text += '\n';
  }
  // A file without lines is written as a single line end, never as zero bytes.
  if (lines.empty()) text = "\n";
  return writeAtomically(path, text);
}

}  // namespace verrowin
