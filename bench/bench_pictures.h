#pragma once
// Pictures and members the benchmarks share.

#include "engine/cast/memberdata.h"
#include "platform/bitmap.h"

namespace bench {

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

// The cast owns the pictures afterwards.
inline void putMember(memberdata& cast, int slot, HBITMAP picture, HBITMAP mask = nullptr) {
  memberdata::b_data2& record = cast.slotRecord(slot);
  record.source = picture;
  record.display = picture;
  record.mask = mask;
}

}  // namespace bench
