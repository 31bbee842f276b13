/*
 * Turns literals and copies into deflate bits and appends them to the caller's string. Their codes
 * come from tables built at compile time, and each code goes through put, which gathers bits from
 * the low end and hands them on four bytes at a time. The constructor writes the header and opens
 * the only block; finish closes it, flushes what is pending and adds the checksum, so it comes
 * last and once.
 */
#include "shell/fixed_deflate.h"

#include <array>
#include <bit>

namespace verrowin {
namespace {

struct Code {
  std::uint32_t bits = 0;  // already reversed: deflate sends codes from their top bit
  int count = 0;
};

// Mirrors the low count bits: 0b0000001 of 7 bits becomes 0b1000000.
constexpr std::uint32_t reversed(std::uint32_t code, int count) {
  std::uint32_t out = 0;
  for (int bit = 0; bit < count; ++bit) out |= ((code >> bit) & 1u) << (count - 1 - bit);
  return out;
}

// The fixed literal/length code of a symbol, 0 to 287.
constexpr Code fixedCode(int symbol) {
  if (symbol < 144) return {reversed(0x30 + symbol, 8), 8};
  if (symbol < 256) return {reversed(0x190 + symbol - 144, 9), 9};
  if (symbol < 280) return {reversed(symbol - 256, 7), 7};
  return {reversed(0xc0 + symbol - 280, 8), 8};
}

struct Tables {
  std::array<Code, 256> literals{};
  // Per length 3 to 258: its symbol's code followed by the extra bits.
  std::array<Code, 259> lengths{};

  constexpr Tables() {
    for (int byte = 0; byte < 256; ++byte) literals[byte] = fixedCode(byte);
    constexpr std::array<int, 29> bases = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                                           31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
    for (int symbol = 0; symbol < 29; ++symbol) {
      // Symbol 12 has base 19 and (12 - 4) / 4 = 2 extra bits, so it covers 19 to 22. Symbol 27
      // reaches 258 as well; symbol 28 comes later and replaces that entry with its shorter code.
      const int extraBits = symbol < 8 || symbol == 28 ? 0 : (symbol - 4) / 4;
      const Code code = fixedCode(257 + symbol);
      for (int extra = 0; extra < (1 << extraBits); ++extra)
        lengths[bases[symbol] + extra] = {code.bits | static_cast<std::uint32_t>(extra) << code.count,
                                          code.count + extraBits};
    }
  }
};

constexpr Tables tables;

constexpr int longestCopy = 258;
constexpr int shortestCopy = 3;

}  // namespace

// The distance's five-bit code followed by its extra bits.
FixedDeflate::Distance::Distance(int bytes) {
  if (bytes <= 4) {
    m_bits = reversed(static_cast<std::uint32_t>(bytes - 1), 5);
    m_count = 5;
    return;
  }
  const auto offset = static_cast<std::uint32_t>(bytes - 1);
  const int top = std::bit_width(offset) - 1;  // 2 or more here
  const int extraBits = top - 1;
  // For 100 bytes back, offset is 99 (0b1100011), top 6 and extraBits 5; the symbol is 2 * 6 + 1 =
  // 13 and extra is 3, 10 bits together.
  const std::uint32_t symbol = 2u * static_cast<std::uint32_t>(top) + ((offset >> extraBits) & 1u);
  const std::uint32_t extra = offset & ((1u << extraBits) - 1);
  m_bits = reversed(symbol, 5) | extra << 5;
  m_count = 5 + extraBits;
}

FixedDeflate::FixedDeflate(std::string& out) : m_bytes(out) {
  m_bytes.append("\x78\x01", 2);  // deflate with a 32 KiB window, checksum bits for the fastest level
  put(0b011, 3);                  // the last block, with fixed codes
}

void FixedDeflate::literal(std::uint8_t byte) {
  const Code& code = tables.literals[byte];
  put(code.bits, code.count);
}

void FixedDeflate::literals(std::uint8_t first, std::uint8_t second, std::uint8_t third) {
  // At most 27 bits, sent as one.
  const Code& a = tables.literals[first];
  const Code& b = tables.literals[second];
  const Code& c = tables.literals[third];
  put(a.bits | b.bits << a.count | c.bits << (a.count + b.count), a.count + b.count + c.count);
}

void FixedDeflate::copy(int length, const Distance& distance) {
  while (length > longestCopy) {
    // Never leave a tail shorter than a copy can be.
    const int part = length - longestCopy >= shortestCopy ? longestCopy : length - shortestCopy;
    copyOnce(part, distance);
    length -= part;
  }
  copyOnce(length, distance);
}

void FixedDeflate::copyOnce(int length, const Distance& distance) {
  // Entries 0 to 2 are empty and would write no length code, hence the minimum of 3.
  const Code& lengthCode = tables.lengths[static_cast<std::size_t>(length)];
  put(lengthCode.bits, lengthCode.count);
  put(distance.m_bits, distance.m_count);
}

void FixedDeflate::finish(std::uint32_t adler32) {
  const Code end = fixedCode(256);
  put(end.bits, end.count);
  // Fewer than 32 bits are left here. A last partial byte is filled up with zeros: 10 bits make
  // two bytes.
  for (; m_pendingCount > 0; m_pendingCount -= 8, m_pending >>= 8) m_bytes.push_back(static_cast<char>(m_pending));
  for (int shift = 24; shift >= 0; shift -= 8) m_bytes.push_back(static_cast<char>(adler32 >> shift));
}

void FixedDeflate::put(std::uint32_t bits, int count) {
  // Fewer than 32 bits are pending on entry, so up to 32 more fit. Bits above count must be zero,
  // or they would spill into the next code.
  m_pending |= static_cast<std::uint64_t>(bits) << m_pendingCount;
  m_pendingCount += count;
  if (m_pendingCount >= 32) {
    const std::array<char, 4> out = {static_cast<char>(m_pending), static_cast<char>(m_pending >> 8),
                                     static_cast<char>(m_pending >> 16), static_cast<char>(m_pending >> 24)};
    m_bytes.append(out.data(), out.size());
    m_pending >>= 32;
    m_pendingCount -= 32;
  }
}

}  // namespace verrowin
