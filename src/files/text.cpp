// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/text.h"

#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/utf8.h>

namespace verrowin {
namespace {

// Decodes UTF-8 with ICU to check, repair and trim text, and lower-cases ASCII byte by byte. Both
// trims share one two-ended loop and differ only in the predicate that says which code points go.
// They return a view into the caller's text, which must outlive the result; repairing and
// lower-casing return new strings.
bool isHorizontalSpace(UChar32 c) { return c == '\t' || u_charType(c) == U_SPACE_SEPARATOR; }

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
  // U8_NEXT moves i past what it read, so the loop needs no step of its own. Empty input is valid.
  for (int32_t i = 0; i < length;) {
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

std::string_view trimmedHorizontalSpace(std::string_view text) { return trimmed(text, isHorizontalSpace); }

std::string_view trimmedWhiteSpace(std::string_view text) { return trimmed(text, u_isUWhiteSpace); }

std::string lowercasedAscii(std::string_view text) {
  std::string result(text);
  for (char& c : result) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return result;
}

}  // namespace verrowin
