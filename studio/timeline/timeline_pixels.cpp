/*
 * Draws on 32-bit pictures by writing their rows directly: each rectangle operation clips to the
 * picture, then hands every row's span to a small per-pixel operation, so fills and raster
 * operations share one clipping path. Pictures of any other depth are left as they are.
 */
#include "studio/timeline/timeline_pixels.h"

#include <algorithm>
#include <cstring>

namespace studio {

namespace {

// Clamps rect to the picture in place and returns false when nothing is left, e.g. a rectangle
// wholly left of the picture ends with right at or below left.
bool clip(const Bitmap& picture, CRect& rect) {
  rect.left = std::max<LONG>(rect.left, 0);
  rect.top = std::max<LONG>(rect.top, 0);
  rect.right = std::min<LONG>(rect.right, picture.width());
  rect.bottom = std::min<LONG>(rect.bottom, picture.height());
  return !rect.IsRectEmpty();
}

std::uint32_t* pixelRow(Bitmap& picture, int y) {
  return reinterpret_cast<std::uint32_t*>(picture.row(y));
}

template <class Op>
void eachRow(Bitmap& picture, CRect rect, Op op) {
  // Other depths and fully clipped rectangles draw nothing; op gets a pointer to the first clipped
  // pixel of the row and the span's width.
  if (picture.bitsPerPixel() != 32 || !clip(picture, rect)) return;
  const int width = rect.Width();
  for (int y = rect.top; y < rect.bottom; ++y) op(pixelRow(picture, y) + rect.left, width);
}

}  // namespace

void fillPixels(Bitmap& picture, CRect rect, std::uint32_t color) {
  eachRow(picture, rect, [color](std::uint32_t* p, int n) { std::fill_n(p, n, color); });
}

void xorPixels(Bitmap& picture, CRect rect, std::uint32_t color) {
  eachRow(picture, rect, [color](std::uint32_t* p, int n) {
    for (int i = 0; i < n; ++i) p[i] ^= color;
  });
}

void orPixels(Bitmap& picture, CRect rect, std::uint32_t color) {
  eachRow(picture, rect, [color](std::uint32_t* p, int n) {
    for (int i = 0; i < n; ++i) p[i] |= color;
  });
}

void andPixels(Bitmap& picture, CRect rect, std::uint32_t color) {
  eachRow(picture, rect, [color](std::uint32_t* p, int n) {
    for (int i = 0; i < n; ++i) p[i] &= color;
  });
}

void copyPixels(Bitmap& target, const Bitmap& source, CRect rect) {
  if (source.width() != target.width() || source.height() != target.height()) return;
  eachRow(target, rect, [&](std::uint32_t* p, int n) {
    // The pixel's byte offset in target is reused in source, which relies on both pictures sharing
    // one row layout.
    const std::ptrdiff_t offset = reinterpret_cast<BYTE*>(p) - target.bits();
    std::memcpy(p, source.bits() + offset, std::size_t(n) * 4);
  });
}

void verticalLine(Bitmap& picture, int x, int top, int bottom, std::uint32_t color, bool dotted) {
  if (picture.bitsPerPixel() != 32 || x < 0 || x >= picture.width()) return;
  const int first = std::max(top, 0);
  const int last = std::min(bottom, picture.height());
  for (int y = first; y < last; ++y) {
    // Parity counts from top, not first, so clipping keeps the dots in place: with top -3, row 0
    // is skipped and row 1 drawn.
    if (!dotted || (y - top) % 2 == 0) pixelRow(picture, y)[x] = color;
  }
}

void fillTopLeftTriangle(Bitmap& picture, CRect rect, std::uint32_t color) {
  const int height = rect.Height();
  const int width = rect.Width();
  if (height <= 0 || width <= 0) return;
  for (int i = 0; i < height; ++i) {
    // Row i spans width*(height-i)/height rounded up, so the last row keeps at least one pixel;
    // width 6 and height 4 give spans 6, 5, 3, 2.
    const int span = (width * (height - i) + height - 1) / height;
    fillPixels(picture, CRect(rect.left, rect.top + i, rect.left + span, rect.top + i + 1), color);
  }
}

}  // namespace studio
