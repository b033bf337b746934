/*
 * Out-of-line pixel helpers. They cover single-pixel reads and writes, chosen by the bitmap's
 * depth, conversion between native values and 0x00RRGGBB colours, and span fills that use bulk
 * writes where a pixel is a whole byte, halfword or word.
 */
#include "platform/dc_pixels.h"

#include <algorithm>

#include "platform/palette.h"

namespace pixels {

Value readAt(const Bitmap& bitmap, int x, int y) {
  return withDepth(bitmap.bitsPerPixel(),
                   [&](auto depth) { return read<decltype(depth)::value>(bitmap.row(y), x); });
}

void writeAt(Bitmap& bitmap, int x, int y, Value v) {
  withDepth(bitmap.bitsPerPixel(),
            [&](auto depth) { write<decltype(depth)::value>(bitmap.row(y), x, v); });
}

Value rgbOf(const Bitmap& bitmap, Value native) {
  const int bpp = bitmap.bitsPerPixel();
  if (bpp <= 8) {
    const auto& table = bitmap.colorTable();
    // A colour table shorter than 2^bpp leaves the higher indexes without a colour, and those read
    // as black.
    return native < table.size() ? rgbFromQuad(table[native]) : 0;
  }
  if (bpp == 16) return rgbFrom555(native);
  return native & 0xFFFFFF;
}

Value nativeOf(const Bitmap& bitmap, Value rgb) {
  const int bpp = bitmap.bitsPerPixel();
  // colorFromRgb reorders the colour into COLORREF byte order before the palette search.
  if (bpp <= 8) return NearestColorIndex(bitmap.colorTable(), colorFromRgb(rgb));
  if (bpp == 16) return rgb555From(rgb);
  return rgb & 0xFFFFFF;
}

void fillSpan(Bitmap& bitmap, int y, int x0, int x1, Value v) {
  if (x0 >= x1) return;
  BYTE* row = bitmap.row(y);
  switch (bitmap.bitsPerPixel()) {
    case 8:
      // Only the low byte of v is stored, since each pixel is one byte.
      std::memset(row + x0, int(v & 0xFF), std::size_t(x1 - x0));
      return;
    case 16: {
      auto* p = reinterpret_cast<std::uint16_t*>(row) + x0;
      std::fill(p, p + (x1 - x0), std::uint16_t(v));
      return;
    }
    case 32: {
      auto* p = reinterpret_cast<std::uint32_t*>(row) + x0;
      std::fill(p, p + (x1 - x0), v);
      return;
    }
    // 1-, 4- and 24-bit rows, and any depth that withDepth treats as 32, write one pixel at a
    // time.
    default:
      withDepth(bitmap.bitsPerPixel(), [&](auto depth) {
        for (int x = x0; x < x1; ++x) write<decltype(depth)::value>(row, x, v);
      });
  }
}

}  // namespace pixels
