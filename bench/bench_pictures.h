#pragma once
// Pictures the benchmarks draw on.

#include "platform/bitmap.h"

// A picture with some structure, so no routine meets only equal pixels.
inline HBITMAP patterned(int width, int height, int bpp, unsigned seed) {
  HBITMAP picture = Bitmap::create(width, height, bpp);
  unsigned value = seed;
  for (int y = 0; y < height; ++y) {
    BYTE* row = picture->row(y);
    for (int i = 0; i < picture->stride(); ++i) {
      value = value * 1103515245u + 12345u;
      row[i] = BYTE(i + y + (value >> 28));
    }
  }
  return picture;
}
