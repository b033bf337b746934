#pragma once
// Pixel access and colour conversion shared by the drawing operations.
// A pixel's native value is what its picture stores: an index for 1/4/8
// bits, 0x7RGB 5-5-5 for 16 bits and 0x00RRGGBB for 24/32 bits.

#include <cstdint>
#include <cstring>
#include <type_traits>

#include "platform/bitmap.h"
#include "platform/wintypes.h"

namespace pixels {

using Value = std::uint32_t;

// 0x00BBGGRR <-> 0x00RRGGBB.
constexpr Value rgbFromColor(COLORREF c) {
  return ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF);
}
constexpr COLORREF colorFromRgb(Value v) {
  return ((v & 0xFF) << 16) | (v & 0xFF00) | ((v >> 16) & 0xFF);
}
constexpr Value rgbFrom555(Value v) {
  const Value r = (v >> 10) & 31, g = (v >> 5) & 31, b = v & 31;
  return (((r << 3) | (r >> 2)) << 16) | (((g << 3) | (g >> 2)) << 8) | ((b << 3) | (b >> 2));
}
constexpr Value rgb555From(Value rgb) {
  return (((rgb >> 19) & 31) << 10) | (((rgb >> 11) & 31) << 5) | ((rgb >> 3) & 31);
}
constexpr Value rgbFromQuad(const RGBQUAD& q) {
  return (Value(q.rgbRed) << 16) | (Value(q.rgbGreen) << 8) | q.rgbBlue;
}

// Bits a raster operation may set; the top byte of 32-bit pixels stays 0.
constexpr Value valueMask(int bpp) {
  return bpp >= 24 ? 0xFFFFFFu : bpp == 16 ? 0x7FFFu : (Value(1) << bpp) - 1;
}

template <int Bpp>
inline Value read(const BYTE* row, int x) {
  if constexpr (Bpp == 1) {
    return (row[x >> 3] >> (7 - (x & 7))) & 1;
  } else if constexpr (Bpp == 4) {
    return (row[x >> 1] >> ((x & 1) ? 0 : 4)) & 0xF;
  } else if constexpr (Bpp == 8) {
    return row[x];
  } else if constexpr (Bpp == 16) {
    std::uint16_t v;
    std::memcpy(&v, row + 2 * x, 2);
    return v;
  } else if constexpr (Bpp == 24) {
    const BYTE* p = row + 3 * x;
    return Value(p[0]) | (Value(p[1]) << 8) | (Value(p[2]) << 16);
  } else {
    Value v;
    std::memcpy(&v, row + 4 * x, 4);
    return v;
  }
}

template <int Bpp>
inline void write(BYTE* row, int x, Value v) {
  if constexpr (Bpp == 1) {
    const int shift = 7 - (x & 7);
    row[x >> 3] = BYTE((row[x >> 3] & ~(1 << shift)) | ((v & 1) << shift));
  } else if constexpr (Bpp == 4) {
    const int shift = (x & 1) ? 0 : 4;
    row[x >> 1] = BYTE((row[x >> 1] & ~(0xF << shift)) | ((v & 0xF) << shift));
  } else if constexpr (Bpp == 8) {
    row[x] = BYTE(v);
  } else if constexpr (Bpp == 16) {
    const auto w = std::uint16_t(v);
    std::memcpy(row + 2 * x, &w, 2);
  } else if constexpr (Bpp == 24) {
    BYTE* p = row + 3 * x;
    p[0] = BYTE(v);
    p[1] = BYTE(v >> 8);
    p[2] = BYTE(v >> 16);
  } else {
    std::memcpy(row + 4 * x, &v, 4);
  }
}

// Calls f with the depth as a compile-time constant.
template <class F>
inline decltype(auto) withDepth(int bpp, F&& f) {
  switch (bpp) {
    case 1:
      return f(std::integral_constant<int, 1>{});
    case 4:
      return f(std::integral_constant<int, 4>{});
    case 8:
      return f(std::integral_constant<int, 8>{});
    case 16:
      return f(std::integral_constant<int, 16>{});
    case 24:
      return f(std::integral_constant<int, 24>{});
    default:
      return f(std::integral_constant<int, 32>{});
  }
}

Value readAt(const Bitmap& bitmap, int x, int y);
void writeAt(Bitmap& bitmap, int x, int y, Value v);

// The colour (0x00RRGGBB) of a native value; indexes past the table are black.
Value rgbOf(const Bitmap& bitmap, Value native);
// The native value nearest to a colour (0x00RRGGBB).
Value nativeOf(const Bitmap& bitmap, Value rgb);

// Sets the pixels [x0, x1) of row y to v.
void fillSpan(Bitmap& bitmap, int y, int x0, int x1, Value v);

}  // namespace pixels
