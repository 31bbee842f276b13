#include "shell/png_encoding.h"

#include <zlib.h>

#include <array>
#include <vector>

namespace verrowin {
namespace {

void appendBigEndian(QByteArray& out, quint32 value) {
  const std::array<char, 4> bytes = {static_cast<char>(value >> 24), static_cast<char>(value >> 16),
                                     static_cast<char>(value >> 8), static_cast<char>(value)};
  out.append(bytes.data(), bytes.size());
}

void appendChunk(QByteArray& out, const char type[4], const QByteArray& data) {
  appendBigEndian(out, static_cast<quint32>(data.size()));
  const qsizetype start = out.size();
  out.append(type, 4);
  out.append(data);
  const uLong crc = crc32(0, reinterpret_cast<const Bytef*>(out.constData() + start), static_cast<uInt>(out.size() - start));
  appendBigEndian(out, static_cast<quint32>(crc));
}

}  // namespace

struct PngEncoder::Stream {
  z_stream zlib{};
  bool ready = false;
  QByteArray packed;
  std::vector<unsigned char> row;

  Stream() { ready = deflateInit(&zlib, Z_BEST_SPEED) == Z_OK; }
  ~Stream() { deflateEnd(&zlib); }

  bool pack(bool last) {
    zlib.next_in = row.data();
    zlib.avail_in = static_cast<uInt>(row.size());
    int result = Z_OK;
    do {
      std::array<Bytef, 16384> chunk;
      zlib.next_out = chunk.data();
      zlib.avail_out = chunk.size();
      result = deflate(&zlib, last ? Z_FINISH : Z_NO_FLUSH);
      if (result == Z_STREAM_ERROR) return false;
      packed.append(reinterpret_cast<const char*>(chunk.data()), static_cast<qsizetype>(chunk.size() - zlib.avail_out));
    } while (zlib.avail_out == 0 || (last && result != Z_STREAM_END));
    return true;
  }
};

PngEncoder::PngEncoder(int width, int height) : m_stream(std::make_unique<Stream>()), m_width(width), m_height(height) {
  m_failed = !m_stream->ready || width <= 0 || height <= 0;
  m_stream->row.resize(static_cast<std::size_t>(width) * 3 + 1);
  // Filter "Sub": every byte less the same colour's byte of the pixel to
  // its left, so that a run of one colour becomes zeros.
  m_stream->row[0] = 1;
}

PngEncoder::~PngEncoder() = default;

bool PngEncoder::addRows(const QImage& band, int rows) {
  if (m_failed || band.width() != m_width || rows > band.height() || m_rowsIn + rows > m_height) return !(m_failed = true);
  // An opaque picture reads the same in all three 32-bit layouts.
  const bool direct = band.format() == QImage::Format_RGB32 || band.format() == QImage::Format_ARGB32 ||
                      band.format() == QImage::Format_ARGB32_Premultiplied;
  const QImage pixels = direct ? band : band.convertToFormat(QImage::Format_RGB32);
  for (int y = 0; y < rows; ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(pixels.constScanLine(y));
    QRgb left = 0;
    unsigned char* out = m_stream->row.data() + 1;
    for (int x = 0; x < m_width; ++x) {
      const QRgb pixel = line[x];
      *out++ = static_cast<unsigned char>(qRed(pixel) - qRed(left));
      *out++ = static_cast<unsigned char>(qGreen(pixel) - qGreen(left));
      *out++ = static_cast<unsigned char>(qBlue(pixel) - qBlue(left));
      left = pixel;
    }
    ++m_rowsIn;
    if (!m_stream->pack(m_rowsIn == m_height)) return !(m_failed = true);
  }
  return true;
}

QByteArray PngEncoder::finish() {
  if (m_failed || m_rowsIn != m_height) return {};
  QByteArray header;
  appendBigEndian(header, static_cast<quint32>(m_width));
  appendBigEndian(header, static_cast<quint32>(m_height));
  header.append("\x08\x02\x00\x00\x00", 5);  // 8 bits, RGB, deflate, the standard filters, no interlace

  QByteArray png("\x89PNG\r\n\x1a\n", 8);
  appendChunk(png, "IHDR", header);
  appendChunk(png, "IDAT", m_stream->packed);
  appendChunk(png, "IEND", {});
  return png;
}

QByteArray encodePng(const QImage& image) {
  PngEncoder encoder(image.width(), image.height());
  encoder.addRows(image, image.height());
  return encoder.finish();
}

}  // namespace verrowin
