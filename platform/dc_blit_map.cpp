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

// One axis mapped over the whole of the destination picture, kept for the
// next blit of the same mapping: a picture drawn piece by piece under clip
// rectangles (the layers of a stage frame) maps each axis once, and each
// piece takes its part of the table.
class AxisCache {
public:
  bool map(long long origin, long long extent, int limit, int low, int high, long long sourceOrigin,
           long long sourceExtent, int sourceLimit, AxisMap& out) {
    const Key key{origin, extent, sourceOrigin, sourceExtent, limit, sourceLimit};
    if (!(key == m_key) || !m_valid) {
      m_key = key;
      m_valid = true;
      m_drawn = mapAxis(origin, extent, 0, limit, sourceOrigin, sourceExtent, sourceLimit, m_table,
                        m_whole);
    }
    if (!m_drawn) return false;
    // The samples do not depend on the range, and the pixels inside the source
    // are one run, so the clipped range is the whole one cut to [low, high).
    const int first = std::max(m_whole.first, low), last = std::min(m_whole.last, high);
    if (first >= last) return false;
    out.first = first;
    out.last = last;
    out.sources = m_whole.sources + (first - m_whole.first);
    return true;
  }

private:
  struct Key {
    long long origin, extent, sourceOrigin, sourceExtent;
    int limit, sourceLimit;
    bool operator==(const Key&) const = default;
  };
  Key m_key{};
  bool m_valid = false;
  bool m_drawn = false;
  std::vector<int> m_table;
  AxisMap m_whole;
};

}  // namespace

bool mapBlit(const Bitmap& dest, const RECT& area, const Bitmap& source, int x, int y, int width,
             int height, int sx, int sy, int sw, int sh, BlitMap& map) {
  thread_local AxisCache columnCache;
  thread_local AxisCache rowCache;
  const int low = std::max<int>(area.left, 0), high = std::min<int>(area.right, dest.width());
  const int top = std::max<int>(area.top, 0), bottom = std::min<int>(area.bottom, dest.height());
  if (low >= high || top >= bottom) return false;
  if (!rowCache.map(y, height, dest.height(), top, bottom, sy, sh, source.height(), map.rows) ||
      !columnCache.map(x, width, dest.width(), low, high, sx, sw, source.width(), map.columns)) {
    return false;
  }
  const int n = map.columns.count();
  const int front = map.columns.sources[0], back = map.columns.sources[n - 1];
  // Steps between neighbours are all 0 or 1, or all at least 1, so spanning
  // exactly count - 1 means every step is 1.
  map.contiguous = back - front == n - 1;
  map.reversed = front - back == n - 1 && n > 1;
  map.minColumn = std::min(front, back);
  map.maxColumn = std::max(front, back);
  return true;
}
