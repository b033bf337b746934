#pragma once
// The parts of a 1-bit mask with no transparent pixel (no bit set) across the
// whole picture, which a masked drawing covers whatever lies under it.

#include "platform/bitmap.h"

struct OpaqueBands {
  // The longest run of such rows [rowFirst, rowLast) and of such columns
  // [columnFirst, columnLast); empty runs where there is none.
  int rowFirst = 0, rowLast = 0;
  int columnFirst = 0, columnLast = 0;
};

OpaqueBands opaqueBands(const Bitmap& mask);
