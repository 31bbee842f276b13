#pragma once

#include <cstdint>
#include <string>

namespace verrowin {

// A zlib stream of one deflate block with the standard's fixed codes,
// appended to a string the caller owns. The caller finds the repeats itself
// (a window's picture is mostly copies of the row above or the pixel to the
// left), so nothing is searched here and writing costs a few instructions a
// symbol.
class FixedDeflate {
 public:
  // The largest distance a copy may reach back.
  static constexpr int maxDistance = 32768;

  // A distance back, 1 to maxDistance, coded once for all its copies.
  class Distance {
   public:
    explicit Distance(int bytes);

   private:
    friend class FixedDeflate;
    std::uint32_t m_bits;
    int m_count;
  };

  explicit FixedDeflate(std::string& out);

  void literal(std::uint8_t byte);
  void literals(std::uint8_t first, std::uint8_t second, std::uint8_t third);
  // Repeats `length` bytes (3 or more, split as the format needs) from the
  // distance back; the bytes may overlap.
  void copy(int length, const Distance& distance);
  // Ends the stream with the checksum of every byte it holds.
  void finish(std::uint32_t adler32);

 private:
  void put(std::uint32_t bits, int count);
  void copyOnce(int length, const Distance& distance);

  std::string& m_bytes;
  std::uint64_t m_pending = 0;
  int m_pendingCount = 0;
};

}  // namespace verrowin
