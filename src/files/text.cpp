// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/text.h"

#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/utf8.h>

#include <cstdint>
#include <cstring>

namespace verrowin {
namespace {

// In ASCII only the space is a space separator; ICU is asked for the rest.
bool isHorizontalSpace(UChar32 c) { return c < 0x80 ? c == ' ' || c == '\t' : u_charType(c) == U_SPACE_SEPARATOR; }

template <typename Predicate>
std::string_view trimmed(std::string_view text, Predicate strip) {
  const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
  int32_t length = static_cast<int32_t>(text.size());
  int32_t start = 0;
  while (start < length) {
    int32_t next = start;
    UChar32 c = 0;
    U8_NEXT(bytes, next, length, c);
    // U8_NEXT gives a negative code point for an ill-formed sequence: trimming stops there and
    // keeps those bytes.
    if (c < 0 || !strip(c)) break;
    start = next;
  }
  int32_t end = length;
  // Goes no lower than start, so a text of nothing but strippable characters, where start has
  // reached length, gives an empty view.
  while (end > start) {
    int32_t previous = end;
    UChar32 c = 0;
    U8_PREV(bytes, start, previous, c);
    if (c < 0 || !strip(c)) break;
    end = previous;
  }
  return text.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(end - start));
}

}  // namespace

bool isValidUtf8(std::string_view bytes) {
  // ICU's reading of a sequence fails on every ill-formed one the Unicode
  // standard names: overlong forms, surrogates, anything above U+10FFFF.
  const auto* data = reinterpret_cast<const uint8_t*>(bytes.data());
  const auto length = static_cast<int32_t>(bytes.size());
  for (int32_t i = 0; i < length;) {
    // A settings file is mostly ASCII: eight such bytes at a time.
    if (length - i >= 8) {
      std::uint64_t eight = 0;
      std::memcpy(&eight, data + i, 8);
      if ((eight & 0x8080808080808080U) == 0) {
        i += 8;
        continue;
      }
    }
    UChar32 c = 0;
    U8_NEXT(data, i, length, c);
    if (c < 0) return false;
  }
  return true;
}

std::string repairedUtf8(std::string_view bytes) {
  std::string result;
  icu::UnicodeString::fromUTF8(icu::StringPiece(bytes.data(), static_cast<int32_t>(bytes.size()))).toUTF8String(result);
  return result;
}

std::string_view trimmedHorizontalSpace(std::string_view text) {
  // Spaces and tabs byte by byte first: a settings file trims two texts a
  // line. Only an end that is not ASCII needs ICU.
  auto isAsciiSpace = [](char c) { return c == ' ' || c == '\t'; };
  while (!text.empty() && isAsciiSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && isAsciiSpace(text.back())) text.remove_suffix(1);
  auto isAscii = [](char c) { return static_cast<unsigned char>(c) < 0x80; };
  if (text.empty() || (isAscii(text.front()) && isAscii(text.back()))) return text;
  return trimmed(text, isHorizontalSpace);
}

std::string_view trimmedWhiteSpace(std::string_view text) { return trimmed(text, u_isUWhiteSpace); }

std::string lowercasedAscii(std::string_view text) {
  std::string result(text);
  for (char& c : result) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return result;
}

}  // namespace verrowin
