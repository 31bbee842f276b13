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

// Deflates the rows one at a time, so that no copy of the whole picture is
// made on the way.
class RowPacker {
 public:
  explicit RowPacker(int level) { m_ready = deflateInit(&m_stream, level) == Z_OK; }
  ~RowPacker() { deflateEnd(&m_stream); }
  RowPacker(const RowPacker&) = delete;
  RowPacker& operator=(const RowPacker&) = delete;

  bool add(const unsigned char* bytes, std::size_t size, bool last) {
    m_stream.next_in = const_cast<Bytef*>(bytes);
    m_stream.avail_in = static_cast<uInt>(size);
    int result = Z_OK;
    do {
      std::array<Bytef, 16384> chunk;
      m_stream.next_out = chunk.data();
      m_stream.avail_out = chunk.size();
      result = deflate(&m_stream, last ? Z_FINISH : Z_NO_FLUSH);
      if (result == Z_STREAM_ERROR) return false;
      m_packed.append(reinterpret_cast<const char*>(chunk.data()), static_cast<qsizetype>(chunk.size() - m_stream.avail_out));
    } while (m_stream.avail_out == 0 || (last && result != Z_STREAM_END));
    return true;
  }

  bool ready() const { return m_ready; }
  const QByteArray& packed() const { return m_packed; }

 private:
  z_stream m_stream{};
  bool m_ready = false;
  QByteArray m_packed;
};

}  // namespace

QByteArray encodePng(const QImage& image) {
  if (image.isNull()) return {};
  // An opaque picture reads the same in all three 32-bit layouts.
  const bool direct = image.format() == QImage::Format_RGB32 || image.format() == QImage::Format_ARGB32 ||
                      image.format() == QImage::Format_ARGB32_Premultiplied;
  const QImage pixels = direct ? image : image.convertToFormat(QImage::Format_RGB32);
  const int width = pixels.width();
  RowPacker packer(Z_BEST_SPEED);
  if (!packer.ready()) return {};

  // Each row: its filter ("Sub": every byte less the same colour's byte of
  // the pixel to its left, so a run of one colour becomes zeros), then RGB.
  std::vector<unsigned char> row(static_cast<std::size_t>(width) * 3 + 1);
  row[0] = 1;
  for (int y = 0; y < pixels.height(); ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(pixels.constScanLine(y));
    QRgb left = 0;
    unsigned char* out = row.data() + 1;
    for (int x = 0; x < width; ++x) {
      const QRgb pixel = line[x];
      *out++ = static_cast<unsigned char>(qRed(pixel) - qRed(left));
      *out++ = static_cast<unsigned char>(qGreen(pixel) - qGreen(left));
      *out++ = static_cast<unsigned char>(qBlue(pixel) - qBlue(left));
      left = pixel;
    }
    if (!packer.add(row.data(), row.size(), y + 1 == pixels.height())) return {};
  }

  QByteArray header;
  appendBigEndian(header, static_cast<quint32>(width));
  appendBigEndian(header, static_cast<quint32>(pixels.height()));
  header.append("\x08\x02\x00\x00\x00", 5);  // 8 bits, RGB, deflate, the standard filters, no interlace

  QByteArray png("\x89PNG\r\n\x1a\n", 8);
  appendChunk(png, "IHDR", header);
  appendChunk(png, "IDAT", packer.packed());
  appendChunk(png, "IEND", {});
  return png;
}

}  // namespace verrowin
