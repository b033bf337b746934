#pragma once
// Sizes the cell drawing works with: signed rectangle extents and a
// picture's size.

#include <cstdint>
#include <limits>

#include "platform/bitmap.h"
#include "platform/wintypes.h"

// The signed width and height of a rectangle (negative: mirrored); false when
// one of them does not fit in an int.
inline bool signedExtents(const RECT& rect, int& width, int& height) {
  const std::int64_t w = std::int64_t(rect.right) - rect.left;
  const std::int64_t h = std::int64_t(rect.bottom) - rect.top;
  constexpr std::int64_t kMax = std::numeric_limits<int>::max();
  if (w > kMax || w < -kMax || h > kMax || h < -kMax) return false;
  width = int(w);
  height = int(h);
  return true;
}

inline CSize pictureSize(HBITMAP picture) { return CSize(picture->width(), picture->height()); }
