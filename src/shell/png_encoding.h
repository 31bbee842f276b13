#pragma once

#include <QImage>
#include <memory>
#include <string>

namespace verrowin {

// Writes an 8-bit RGB PNG from rows handed in bands, top to bottom, so
// that no picture of the whole window need be held; alpha is dropped. Fast
// rather than small: each pixel is coded as a copy of its neighbour above
// or to the left where it can be, and no general search for repeats is
// made, since a general encoder's search over the whole window costs more
// than all else the launcher does at its start.
class PngEncoder {
 public:
  PngEncoder(int width, int height);
  ~PngEncoder();
  PngEncoder(const PngEncoder&) = delete;
  PngEncoder& operator=(const PngEncoder&) = delete;

  // The band's first rows (as wide as the picture); false once encoding
  // has failed or when more rows come than the picture has.
  bool addRows(const QImage& band, int rows);
  // The file, once every row is in; empty otherwise.
  std::string finish();

 private:
  struct Stream;
  std::unique_ptr<Stream> m_stream;
  int m_width;
  int m_height;
  int m_rowsIn = 0;
  bool m_failed = false;
};

// The whole image at once.
std::string encodePng(const QImage& image);

}  // namespace verrowin
