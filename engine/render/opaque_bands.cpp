/*
 * Finds the longest run of rows, and the longest run of columns, in which a 1-bit mask has no bit
 * set. A single pass ORs each row's bytes into one flag per row and into a per-byte column OR.
 * longestRun then scans each of the two arrays for its longest clear stretch.
 */
#include "engine/render/opaque_bands.h"

#include <cstddef>
#include <vector>

namespace {

// The longest run of indexes [0, count) for which opaque(i) holds.
template <class Opaque>
void longestRun(int count, Opaque opaque, int& first, int& last) {
  first = last = 0;
  int start = 0;
  // The step at i == count closes a run that reaches the end. Runs are half-open, and only a
  // strictly longer run replaces the kept one, so ties keep the earlier run. For example, the
  // flags clear, clear, set, clear give [0, 2).
  for (int i = 0; i <= count; ++i) {
    if (i < count && opaque(i)) continue;
    if (i - start > last - first) {
      first = start;
      last = i;
    }
    start = i + 1;
  }
}

}  // namespace

OpaqueBands opaqueBands(const Bitmap& mask) {
  OpaqueBands bands;
  const int width = mask.width(), height = mask.height();
  if (mask.bitsPerPixel() != 1 || width <= 0 || height <= 0) return bands;
  const int bytes = (width + 7) / 8;
  // Bits past the width in the last byte are no pixels.
  const BYTE lastBits = BYTE(0xFF << (8 * bytes - width));
  std::vector<BYTE> any(std::size_t(bytes), 0);  // OR of every row
  std::vector<bool> clearRow(static_cast<std::size_t>(height));
  for (int y = 0; y < height; ++y) {
    const BYTE* row = mask.row(y);
    BYTE rowBits = 0;
    for (int b = 0; b < bytes; ++b) {
      const BYTE v = b + 1 == bytes ? BYTE(row[b] & lastBits) : row[b];
      any[std::size_t(b)] |= v;
      rowBits |= v;
    }
    clearRow[std::size_t(y)] = rowBits == 0;
  }
  longestRun(
      height, [&](int y) { return clearRow[std::size_t(y)]; }, bands.rowFirst, bands.rowLast);
  longestRun(
      width, [&](int x) { return (any[std::size_t(x >> 3)] & (0x80 >> (x & 7))) == 0; },
      bands.columnFirst, bands.columnLast);
  return bands;
}
