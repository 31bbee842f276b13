#include "shell/png_encoding.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <vector>

#include "shell/fixed_deflate.h"

namespace verrowin {
namespace {

void appendBigEndian(std::string& out, quint32 value) {
  const std::array<char, 4> bytes = {static_cast<char>(value >> 24), static_cast<char>(value >> 16),
                                     static_cast<char>(value >> 8), static_cast<char>(value)};
  out.append(bytes.data(), bytes.size());
}

// Starts a chunk whose length closeChunk fills in; gives where it starts.
std::size_t openChunk(std::string& out, const char type[4]) {
  const std::size_t start = out.size();
  appendBigEndian(out, 0);
  out.append(type, 4);
  return start;
}

void closeChunk(std::string& out, std::size_t start) {
  const auto length = static_cast<quint32>(out.size() - start - 8);
  for (int i = 0; i < 4; ++i) out[start + static_cast<std::size_t>(i)] = static_cast<char>(length >> (24 - 8 * i));
  const uLong crc = crc32(0, reinterpret_cast<const Bytef*>(out.data() + start + 4), length + 4);
  appendBigEndian(out, static_cast<quint32>(crc));
}

// The file up to the start of its one picture chunk, whose start it gives.
// Room is kept for the worst case, nine bits a byte, so the picture is
// never moved while it grows; pages not yet written cost nothing.
std::size_t startFile(std::string& png, int width, int height) {
  const auto rowBytes = static_cast<std::size_t>(width) * 3 + 1;
  png.reserve(64 + rowBytes * static_cast<std::size_t>(height) * 9 / 8);
  png.append("\x89PNG\r\n\x1a\n", 8);
  const std::size_t header = openChunk(png, "IHDR");
  appendBigEndian(png, static_cast<quint32>(width));
  appendBigEndian(png, static_cast<quint32>(height));
  png.append("\x08\x02\x00\x00\x00", 5);  // 8 bits, RGB, deflate, the standard filters, no interlace
  closeChunk(png, header);
  return openChunk(png, "IDAT");
}

// The checksum of one row's bytes alone (the filter byte, then each
// pixel's red, green and blue), summed from the pixels themselves.
uLong rowChecksum(const QRgb* pixels, int width) {
  constexpr std::uint64_t modulus = 65521;
  std::uint64_t a = 1;  // after the filter byte, 0
  std::uint64_t b = 1;
  for (int x = 0; x < width; ++x) {
    const std::uint64_t red = qRed(pixels[x]);
    const std::uint64_t green = qGreen(pixels[x]);
    const std::uint64_t blue = qBlue(pixels[x]);
    b += 3 * a + 3 * red + 2 * green + blue;
    a += red + green + blue;
  }
  return static_cast<uLong>((b % modulus) << 16 | (a % modulus));
}

}  // namespace

struct PngEncoder::Stream {
  Stream(int width, int height)
      : width(width),
        stride(3 * width + 1),
        reachesAbove(stride <= FixedDeflate::maxDistance),
        up(reachesAbove ? stride : 1),
        left(3),
        pictureChunk(startFile(png, width, height)),
        deflate(png) {}

  const int width;
  const int stride;  // the filter byte ("none"), then red, green and blue of each pixel
  const bool reachesAbove;
  const FixedDeflate::Distance up;
  const FixedDeflate::Distance left;
  std::string png;
  const std::size_t pictureChunk;
  FixedDeflate deflate;
  std::vector<QRgb> above;
  uLong aboveChecksum = 0;  // of the row above's bytes alone
  uLong checksum = adler32(0, nullptr, 0);

  // Each pixel is a copy of the one above, of the one to its left, or its
  // three bytes: a window's picture is mostly the first two.
  void add(const QRgb* pixels) {
    const bool canReachAbove = reachesAbove && !above.empty();
    if (canReachAbove && std::equal(pixels, pixels + width, above.begin())) {
      deflate.copy(stride, up);
      checksum = adler32_combine(checksum, aboveChecksum, stride);
      return;
    }
    auto sameColour = [](QRgb a, QRgb b) { return ((a ^ b) & 0xffffffu) == 0; };
    auto runOf = [&](int x, auto&& matches) {
      int end = x + 1;
      while (end < width && matches(end)) ++end;
      return end - x;
    };
    const auto matchesAbove = [&](int at) { return sameColour(pixels[at], above[static_cast<std::size_t>(at)]); };
    const auto matchesLeft = [&](int at) { return sameColour(pixels[at], pixels[at - 1]); };
    deflate.literal(0);
    for (int x = 0; x < width;) {
      if (canReachAbove && matchesAbove(x)) {
        const int run = runOf(x, matchesAbove);
        deflate.copy(3 * run, up);
        x += run;
      } else if (x > 0 && matchesLeft(x)) {
        const int run = runOf(x, matchesLeft);
        deflate.copy(3 * run, left);
        x += run;
      } else {
        deflate.literals(static_cast<std::uint8_t>(qRed(pixels[x])), static_cast<std::uint8_t>(qGreen(pixels[x])),
                         static_cast<std::uint8_t>(qBlue(pixels[x])));
        ++x;
      }
    }
    aboveChecksum = rowChecksum(pixels, width);
    checksum = adler32_combine(checksum, aboveChecksum, stride);
    above.assign(pixels, pixels + width);
  }
};

PngEncoder::PngEncoder(int width, int height)
    : m_stream(std::make_unique<Stream>(std::max(width, 1), std::max(height, 1))), m_width(width), m_height(height) {
  m_failed = width <= 0 || height <= 0;
}

PngEncoder::~PngEncoder() = default;

bool PngEncoder::addRows(const QImage& band, int rows) {
  if (m_failed || band.width() != m_width || rows > band.height() || m_rowsIn + rows > m_height)
    return !(m_failed = true);
  // An opaque picture reads the same in all three 32-bit layouts.
  const bool direct = band.format() == QImage::Format_RGB32 || band.format() == QImage::Format_ARGB32 ||
                      band.format() == QImage::Format_ARGB32_Premultiplied;
  const QImage pixels = direct ? band : band.convertToFormat(QImage::Format_RGB32);
  for (int y = 0; y < rows; ++y) m_stream->add(reinterpret_cast<const QRgb*>(pixels.constScanLine(y)));
  m_rowsIn += rows;
  return true;
}

std::string PngEncoder::finish() {
  if (m_failed || m_rowsIn != m_height) return {};
  std::string& png = m_stream->png;
  m_stream->deflate.finish(static_cast<std::uint32_t>(m_stream->checksum));
  closeChunk(png, m_stream->pictureChunk);
  closeChunk(png, openChunk(png, "IEND"));
  m_failed = true;  // the file is handed over
  return std::move(png);
}

std::string encodePng(const QImage& image) {
  PngEncoder encoder(image.width(), image.height());
  encoder.addRows(image, image.height());
  return encoder.finish();
}

}  // namespace verrowin
