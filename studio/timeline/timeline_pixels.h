#pragma once
// Raw-row drawing on 32-bit pictures for the timeline: fills and raster
// operations over clipped rectangles, lines and the label triangle. Colours
// are pixel values 0x00RRGGBB.

#include <cstdint>

#include "platform/bitmap.h"
#include "platform/wintypes.h"

namespace studio {

constexpr std::uint32_t pixelRgb(int r, int g, int b) {
  return (std::uint32_t(r) << 16) | (std::uint32_t(g) << 8) | std::uint32_t(b);
}

// Rectangles are left/top inclusive, right/bottom exclusive, clipped to the picture.
void fillPixels(Bitmap& picture, CRect rect, std::uint32_t color);
void xorPixels(Bitmap& picture, CRect rect, std::uint32_t color);
void orPixels(Bitmap& picture, CRect rect, std::uint32_t color);
void andPixels(Bitmap& picture, CRect rect, std::uint32_t color);
// Copies a rectangle between two pictures of the same size.
void copyPixels(Bitmap& target, const Bitmap& source, CRect rect);
// A one-pixel vertical line from top to bottom (exclusive), every other pixel when dotted.
void verticalLine(Bitmap& picture, int x, int top, int bottom, std::uint32_t color, bool dotted);
// A right triangle filling the top-left half of the rectangle.
void fillTopLeftTriangle(Bitmap& picture, CRect rect, std::uint32_t color);

}  // namespace studio
