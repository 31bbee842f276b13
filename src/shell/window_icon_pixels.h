// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <span>

namespace verrowin {

// One picture of the window's icon: side × side pixels, each 0xAARRGGBB
// (not premultiplied), row by row.
struct WindowIconPicture {
  int side;
  const std::uint32_t* pixels;
};

// The pictures the build made from the icon's PNGs, smallest first
// (window_icon_pixels.cpp, written by the window_icon_pixels tool).
extern const std::span<const WindowIconPicture> windowIconPictures;

}  // namespace verrowin
