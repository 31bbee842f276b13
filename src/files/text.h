// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <algorithm>
#include <string>
#include <string_view>

namespace verrowin {

// Whether the bytes are well-formed UTF-8.
bool isValidUtf8(std::string_view bytes);

// The bytes decoded as UTF-8 with every ill-formed sequence replaced by
// U+FFFD, encoded again.
std::string repairedUtf8(std::string_view bytes);

// The text without the tabs and Unicode space separators (category Zs) at
// either end. Line breaks are kept.
std::string_view trimmedHorizontalSpace(std::string_view text);

// The text with Unicode white space and line breaks removed from both ends.
std::string_view trimmedWhiteSpace(std::string_view text);

// The text with A to Z lower-cased and every other byte as it is.
std::string lowercasedAscii(std::string_view text);

// Each line of the text, without its line feed: a last line feed ends the
// last line rather than starting an empty one.
template <typename Visit>
void forEachLine(std::string_view text, Visit&& visit) {
  while (!text.empty()) {
    const std::size_t end = std::min(text.find('\n'), text.size());
    visit(text.substr(0, end));
    text.remove_prefix(std::min(end + 1, text.size()));
  }
}

}  // namespace verrowin
