#include "platform/dc_blit_map.h"

#include <algorithm>

namespace {

// The destination range of one axis and the source sample of each pixel;
// pixels sampling outside the source are dropped from the two ends, where the
// monotonic mapping puts them.
bool mapAxis(long long origin, long long extent, int low, int high, long long sourceOrigin,
             long long sourceExtent, int sourceLimit, std::vector<int>& table, AxisMap& map) {
  if (extent == 0 || sourceExtent == 0) return false;
  const long long first = std::max<long long>(extent > 0 ? origin : origin + extent, low);
  const long long last = std::min<long long>(extent > 0 ? origin + extent : origin, high);
  if (first >= last) return false;
  const long long dw = extent > 0 ? extent : -extent;
  const long long sw = sourceExtent > 0 ? sourceExtent : -sourceExtent;
  auto sample = [&](long long p) {
    // i counts in drawing order, so a negative extent reverses the samples.
    const long long i = extent > 0 ? p - origin : origin - 1 - p;
    const long long j = i * sw / dw;
    return sourceExtent > 0 ? sourceOrigin + j : sourceOrigin - 1 - j;
  };
  auto inside = [&](long long p) {
    const long long s = sample(p);
    return s >= 0 && s < sourceLimit;
  };
  long long begin = first, end = last;
  while (begin < end && !inside(begin)) ++begin;
  while (end > begin && !inside(end - 1)) --end;
  if (begin == end) return false;
  table.resize(std::size_t(end - begin));
  // i moves by one per pixel, so j = i * sw / dw follows it without a division.
  const bool forwards = extent > 0;
  const long long q = sw / dw, rem = sw % dw;
  long long i = forwards ? begin - origin : origin - 1 - begin;
  long long j = i * sw / dw, r = i * sw % dw;
  for (std::size_t k = 0; k < table.size(); ++k) {
    table[k] = int(sourceExtent > 0 ? sourceOrigin + j : sourceOrigin - 1 - j);
    if (forwards) {
      j += q;
      r += rem;
      if (r >= dw) {
        r -= dw;
        ++j;
      }
    } else {
      j -= q;
      r -= rem;
      if (r < 0) {
        r += dw;
        --j;
      }
    }
  }
  map.first = int(begin);
  map.last = int(end);
  map.sources = table.data();
  return true;
}

}  // namespace

bool mapBlit(const RECT& area, const Bitmap& source, int x, int y, int width, int height, int sx,
             int sy, int sw, int sh, BlitMap& map) {
  thread_local std::vector<int> columnTable;
  thread_local std::vector<int> rowTable;
  // Rows first: a blit outside a band of rows is dropped before its columns are mapped.
  if (!mapAxis(y, height, area.top, area.bottom, sy, sh, source.height(), rowTable, map.rows) ||
      !mapAxis(x, width, area.left, area.right, sx, sw, source.width(), columnTable, map.columns)) {
    return false;
  }
  const int front = columnTable.front(), back = columnTable.back();
  // Steps between neighbours are all 0 or 1, or all at least 1, so spanning
  // exactly count - 1 means every step is 1.
  map.contiguous = back - front == int(columnTable.size()) - 1;
  map.reversed = front - back == int(columnTable.size()) - 1 && columnTable.size() > 1;
  map.minColumn = std::min(front, back);
  map.maxColumn = std::max(front, back);
  return true;
}
