// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the window icon's PNGs out as C++ arrays of pixels. Decoding them
// at start cost every launch a few million instructions and the loading of
// Qt's image format plugins; arrays cost nothing to read.
//
// window_icon_pixels OUTPUT.cpp PNG... (the PNGs square, smallest first)
#include <QImage>
#include <cstdio>
#include <string>

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fputs("usage: window_icon_pixels OUTPUT.cpp PNG...\n", stderr);
    return 2;
  }
  std::string out =
      "// Written by window_icon_pixels from the icon's PNGs; do not edit.\n"
      "#include \"shell/window_icon_pixels.h\"\n\n"
      "#include <array>\n\n"
      "namespace verrowin {\nnamespace {\n\n";
  std::string table;
  for (int at = 2; at < argc; ++at) {
    const QImage picture = QImage(QString::fromLocal8Bit(argv[at])).convertToFormat(QImage::Format_ARGB32);
    if (picture.isNull() || picture.width() != picture.height()) {
      std::fprintf(stderr, "window_icon_pixels: %s is not a square picture\n", argv[at]);
      return 1;
    }
    const std::string name = "pixels" + std::to_string(picture.width());
    out += "const std::uint32_t " + name + "[] = {";
    for (int y = 0; y < picture.height(); ++y) {
      const auto* row = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
      out += "\n   ";
      for (int x = 0; x < picture.width(); ++x) {
        char pixel[16];
        std::snprintf(pixel, sizeof pixel, " 0x%08x,", row[x]);
        out += pixel;
      }
    }
    out += "\n};\n";
    table += "    {" + std::to_string(picture.width()) + ", " + name + "},\n";
  }
  out += "\nconst std::array<WindowIconPicture, " + std::to_string(argc - 2) + "> pictures = {{\n" + table +
         "}};\n\n}  // namespace\n\n" +
         "const std::span<const WindowIconPicture> windowIconPictures = pictures;\n\n}  // namespace verrowin\n";
  std::FILE* file = std::fopen(argv[1], "wb");
  if (!file || std::fwrite(out.data(), 1, out.size(), file) != out.size() || std::fclose(file) != 0) {
    std::fprintf(stderr, "window_icon_pixels: cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
