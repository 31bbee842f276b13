#pragma once

#include <QByteArray>
#include <QImage>

namespace verrowin {

// The image as an 8-bit RGB PNG, its alpha dropped. Fast rather than
// small: one cheap filter and zlib's fastest level, since a general
// encoder's filter search over the whole window costs more than all else
// the launcher does at its start. Empty when encoding fails.
QByteArray encodePng(const QImage& image);

}  // namespace verrowin
