#pragma once

#include <QByteArray>
#include <cstdint>
#include <string>

namespace verrowin {

// A zlib stream of one deflate block with the standard's fixed codes. The
// caller finds the repeats itself (a window's picture is mostly copies of
// the row above or the pixel to the left), so nothing is searched here and
// writing costs a few instructions a symbol.
class FixedDeflate {
 public:
  // The largest distance a copy may reach back.
  static constexpr int maxDistance = 32768;

  FixedDeflate();

  void literal(std::uint8_t byte);
  void literals(std::uint8_t first, std::uint8_t second, std::uint8_t third);
  // Repeats `length` bytes (any count, split as the format needs) from
  // `distance` bytes back, 1 to maxDistance; the bytes may overlap.
  void copy(int length, int distance);
  // Ends the stream with the checksum of every byte it holds.
  QByteArray finish(std::uint32_t adler32);

 private:
  void put(std::uint32_t bits, int count);
  void copyOnce(int length, int distance);

  std::string m_bytes;
  std::uint64_t m_pending = 0;
  int m_pendingCount = 0;
};

}  // namespace verrowin
