#pragma once
// Where a block transfer reads: for each axis, the destination pixels that
// are drawn and the source pixel each one samples (nearest neighbour, with
// mirroring by negative extents, clipped to both pictures).

#include <vector>

#include "platform/bitmap.h"
#include "platform/wintypes.h"

struct AxisMap {
  int first = 0;  // destination pixels [first, last)
  int last = 0;
  const int* sources = nullptr;  // source pixel of each, in destination order
  int count() const { return last - first; }
  int source(int p) const { return sources[p - first]; }
};

struct BlitMap {
  AxisMap columns;
  AxisMap rows;
  // Source columns run c, c + 1, ... (identity scale, unmirrored).
  bool contiguous = false;
  // Source columns run c, c - 1, ... (identity scale, mirrored).
  bool reversed = false;
  // The lowest and highest source column read.
  int minColumn = 0;
  int maxColumn = 0;
};

// False when nothing is drawn. Destination pixels outside the area (of the
// destination picture) are clipped; each drawn pixel samples what it samples
// without the clip. The tables live in per-thread buffers that the next call
// on the same thread reuses (and reads again when it maps the same axis).
bool mapBlit(const Bitmap& dest, const RECT& area, const Bitmap& source, int x, int y, int width,
             int height, int sx, int sy, int sw, int sh, BlitMap& map);
