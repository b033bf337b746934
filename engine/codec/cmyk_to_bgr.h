#pragma once
// One row of a four-component JPEG to BGR, shared by both JPEG readers.

#include "platform/wintypes.h"

// Four-component files are CMYK (or YCCK delivered as CMYK); files with an
// Adobe marker store the inks inverted.
inline void cmykToBgr(const unsigned char* in, BYTE* out, int width, bool inverted) {
  for (int x = 0; x < width; ++x, in += 4, out += 3) {
    int c = in[0], m = in[1], y = in[2], k = in[3];
    if (!inverted) {
      c = 255 - c;
      m = 255 - m;
      y = 255 - y;
      k = 255 - k;
    }
    out[0] = BYTE(y * k / 255);
    out[1] = BYTE(m * k / 255);
    out[2] = BYTE(c * k / 255);
  }
}
