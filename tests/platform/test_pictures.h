#pragma once
// Small pictures with their own drawing contexts, made by the tests.

#include <cstdint>
#include <random>
#include <vector>

#include "platform/bitmap.h"
#include "platform/dc.h"
#include "platform/palette.h"

namespace testpics {

// Colour tables that make indexed pictures interesting: two, sixteen and a
// 6x6x6 cube plus greys.
inline std::vector<RGBQUAD> tableFor(int bpp) {
  std::vector<RGBQUAD> table;
  auto add = [&](int r, int g, int b) { table.push_back(RGBQUAD{BYTE(b), BYTE(g), BYTE(r), 0}); };
  if (bpp == 1) {
    add(0, 0, 0);
    add(255, 255, 255);
  } else if (bpp == 4) {
    for (int i = 0; i < 16; ++i)
      add((i & 4) ? 255 : (i & 8) ? 64 : 0, (i & 2) ? 255 : 0, (i & 1) ? 255 : 0);
  } else if (bpp == 8) {
    for (int r = 0; r < 6; ++r)
      for (int g = 0; g < 6; ++g)
        for (int b = 0; b < 6; ++b) add(r * 51, g * 51, b * 51);
    for (int i = 0; table.size() < 256; ++i) add(i * 6 + 8, i * 6 + 8, i * 6 + 8);
  }
  return table;
}

inline COLORREF tableColor(const Bitmap& bitmap, UINT index) {
  const RGBQUAD& q = bitmap.colorTable()[index];
  return RGB(q.rgbRed, q.rgbGreen, q.rgbBlue);
}

// The colour a picture stores for a colour written into it.
inline COLORREF representable(const Bitmap& bitmap, COLORREF c) {
  if (bitmap.bitsPerPixel() <= 8)
    return tableColor(bitmap, NearestColorIndex(bitmap.colorTable(), c));
  if (bitmap.bitsPerPixel() == 16) {
    auto five = [](int v) { return (v >> 3 << 3) | (v >> 5); };
    return RGB(five(GetRValue(c)), five(GetGValue(c)), five(GetBValue(c)));
  }
  return c;
}

// In place of a depth: a 1-bit mask, which takes the drawing context's colours.
constexpr int kMask = 0;

struct Picture {
  Bitmap* bitmap = nullptr;
  CDC dc;

  Picture(int width, int height, int bpp) {
    const auto table = tableFor(bpp);
    bitmap = bpp == kMask
                 ? Bitmap::createMask(width, height)
                 : Bitmap::create(width, height, bpp, table.empty() ? nullptr : table.data(),
                                  int(table.size()));
    dc.SelectObject(bitmap);
  }
  ~Picture() {
    dc.SelectObject(HBITMAP(nullptr));
    DeleteObject(bitmap);
  }
  Picture(const Picture&) = delete;
  Picture& operator=(const Picture&) = delete;

  int width() const { return bitmap->width(); }
  int height() const { return bitmap->height(); }
  // Random bytes in every pixel (the padding too, which must not matter).
  void randomize(std::mt19937& rng) {
    for (std::size_t i = 0; i < bitmap->imageSize(); ++i) bitmap->bits()[i] = BYTE(rng());
    // The unused top bits of 16- and 32-bit pixels are kept 0.
    for (int y = 0; y < height(); ++y) {
      BYTE* row = bitmap->row(y);
      for (int x = 0; x < width(); ++x) {
        if (bitmap->bitsPerPixel() == 32) row[4 * x + 3] = 0;
        if (bitmap->bitsPerPixel() == 16) row[2 * x + 1] &= 0x7F;
      }
    }
  }
  // Every visible pixel as a colour.
  std::vector<COLORREF> colors() const {
    std::vector<COLORREF> out;
    for (int y = 0; y < height(); ++y)
      for (int x = 0; x < width(); ++x) out.push_back(dc.GetPixel(x, y));
    return out;
  }
};

inline bool bitAt(const Picture& picture, int x, int y) {
  return (picture.bitmap->row(y)[x >> 3] >> (7 - (x & 7))) & 1;
}

// The colour that copying source pixel (x, y) gives a destination pixel, by
// the depth rules of drawing contexts.
inline COLORREF copiedColor(const Picture& source, int x, int y, const Picture& dest) {
  const int sourceBpp = source.bitmap->bitsPerPixel();
  const int destBpp = dest.bitmap->bitsPerPixel();
  if (sourceBpp == 1 && destBpp == 1) return tableColor(*dest.bitmap, bitAt(source, x, y));
  if (sourceBpp == 1 && source.bitmap->isMask()) {
    return representable(*dest.bitmap,
                         bitAt(source, x, y) ? dest.dc.GetBkColor() : dest.dc.GetTextColor());
  }
  if (sourceBpp == 1)
    return representable(*dest.bitmap, tableColor(*source.bitmap, bitAt(source, x, y)));
  const COLORREF seen = source.dc.GetPixel(x, y);
  if (destBpp == 1) return tableColor(*dest.bitmap, seen == source.dc.GetBkColor() ? 1 : 0);
  return representable(*dest.bitmap, seen);
}

// Nearest-neighbour mapping of one axis as drawing contexts define it: the
// source coordinate sampled by destination coordinate p, or false when p is
// outside the destination rectangle. An empty source has nothing to sample.
inline bool sampleOf(long long p, long long origin, long long extent, long long sourceOrigin,
                     long long sourceExtent, long long& s) {
  const long long dw = extent < 0 ? -extent : extent;
  const long long sw = sourceExtent < 0 ? -sourceExtent : sourceExtent;
  const long long i = extent > 0 ? p - origin : origin - 1 - p;
  if (i < 0 || i >= dw || sw == 0) return false;
  const long long j = i * sw / dw;
  s = sourceExtent > 0 ? sourceOrigin + j : sourceOrigin - 1 - j;
  return true;
}

}  // namespace testpics
