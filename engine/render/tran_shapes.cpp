// Shape transitions: circles, boxes and the sixteen cells, each row cut into
// spans that show B.

#include <cmath>
#include <cstdint>

#include "engine/render/tavengine.h"
#include "engine/render/transition_common.h"

using tran::copySpan;

namespace {

// Columns [x0, x1) whose offset from centre cx satisfies (x - cx)^2 < limit
// (<= when inclusive). The set is one run about the centre; it is found from
// the square root and then settled with the exact test.
struct DiscSpan {
  int x0 = 0, x1 = 0;
};

DiscSpan discSpan(double cx, double limit, bool inclusive, int width) {
  auto inside = [&](int x) {
    const double d = x - cx;
    return inclusive ? d * d <= limit : d * d < limit;
  };
  DiscSpan span;
  if (limit < 0 || width <= 0) return span;
  const int centre = std::clamp(int(std::floor(cx)), 0, width - 1);
  int seed = centre;
  if (!inside(seed)) {
    if (seed + 1 < width && inside(seed + 1))
      ++seed;
    else
      return span;
  }
  const double r = std::sqrt(limit);
  int x0 = std::clamp(int(std::ceil(cx - r)), 0, seed);
  while (x0 > 0 && inside(x0 - 1)) --x0;
  while (!inside(x0)) ++x0;
  int x1 = std::clamp(int(std::floor(cx + r)), seed, width - 1);
  while (x1 + 1 < width && inside(x1 + 1)) ++x1;
  while (!inside(x1)) --x1;
  span.x0 = x0;
  span.x1 = x1 + 1;
  return span;
}

// r2 of the circles: ((D * k) / n * k) / n with D from the half-diagonal.
double circleRadius2(int W, int H, int k, int n) {
  const std::int64_t D = (std::int64_t(W) * W) / 4 + (std::int64_t(H) * H) / 4;
  return double(((D * k) / n * k) / n);
}

}  // namespace

void CTavEngine::Tran_10(BITMAP a, BITMAP b, CRect* area, int s, int n, const DWORD* key) {
  EffectPictures pic;
  if (!tran::beginTransition(a, b, area, s, n, pic)) return;
  const double r2 = circleRadius2(pic.width, pic.height, n - s, n);
  const double cx = pic.width / 2.0, cy = pic.height / 2.0;
  for (int y = 0; y < pic.height; ++y) {
    const double dy = y - cy;
    const DiscSpan span = discSpan(cx, r2 - dy * dy, false, pic.width);
    copySpan(pic.rowA(y), pic.rowB(y), span.x0, span.x1, pic.width, key);
  }
}

void CTavEngine::Tran_11(BITMAP a, BITMAP b, CRect* area, int s, int n, const DWORD* key) {
  EffectPictures pic;
  if (!tran::beginTransition(a, b, area, s, n, pic)) return;
  const double r2 = circleRadius2(pic.width, pic.height, s, n);
  const double cx = pic.width / 2.0, cy = pic.height / 2.0;
  for (int y = 0; y < pic.height; ++y) {
    const double dy = y - cy;
    const DiscSpan span = discSpan(cx, r2 - dy * dy, true, pic.width);
    copySpan(pic.rowA(y), pic.rowB(y), 0, span.x0, pic.width, key);
    copySpan(pic.rowA(y), pic.rowB(y), span.x1, pic.width, pic.width, key);
  }
}

void CTavEngine::Tran_15(BITMAP a, BITMAP b, CRect* area, int s, int n, const DWORD* key) {
  EffectPictures pic;
  if (!tran::beginTransition(a, b, area, s, n, pic)) return;
  const int t = tran::uncovered(pic.width, s, n);
  const int u = tran::uncovered(pic.height, s, n);
  const int mx = (pic.width - t) / 2;
  const int my = (pic.height - u) / 2;
  for (int y = my + 1; y < std::min(my + u, pic.height); ++y)
    copySpan(pic.rowA(y), pic.rowB(y), mx + 1, mx + t, pic.width, key);
}

void CTavEngine::Tran_16(BITMAP a, BITMAP b, CRect* area, int s, int n, const DWORD* key) {
  EffectPictures pic;
  if (!tran::beginTransition(a, b, area, s, n, pic)) return;
  const int W = pic.width, H = pic.height;
  const int t = tran::uncovered(W, s, n);
  const int u = tran::uncovered(H, s, n);
  for (int y = 0; y < H; ++y) {
    if (u / 2 < y && y < H - u / 2) {
      copySpan(pic.rowA(y), pic.rowB(y), 0, t / 2 + 1, W, key);
      copySpan(pic.rowA(y), pic.rowB(y), W - t / 2, W, W, key);
    } else {
      tran::copyRow(pic, y, key);
    }
  }
}

void CTavEngine::Tran_20(BITMAP a, BITMAP b, CRect* area, int s, int n, const DWORD* key) {
  EffectPictures pic;
  if (!tran::beginTransition(a, b, area, s, n, pic)) return;
  const int W = pic.width, H = pic.height;
  const int cw = W / 4, ch = H / 4;
  // Every condition only widens as the pass grows, so the union of passes
  // 0 .. k - 1 is the last pass alone.
  const int i = 16 - (16 * s) / n;
  for (int y = 0; y < H; ++y) {
    int leftEnd = 0;     // B where x < leftEnd
    int rightStart = W;  // B where x > rightStart
    auto left = [&](int limit) { leftEnd = std::max(leftEnd, limit); };
    auto right = [&](int limit) { rightStart = std::min(rightStart, limit); };
    if (y < ch) left(i * cw);
    if (y < (i - 3) * ch) right(W - cw);
    if (i >= 7 && y > H - ch) right(W + 6 * cw - i * cw);
    if (i >= 11 && y > H + 9 * ch - i * ch) left(cw);
    if (y < 2 * ch) left((i - 11) * cw);
    if (y < (i - 13) * ch || i >= 16) right(2 * cw);
    // The cell in column 1, row 2 (down to the bottom row) that the spiral
    // would otherwise skip: uncovered at pass 14.
    if (i >= 14 && y <= H - ch) left(2 * cw + 1);
    copySpan(pic.rowA(y), pic.rowB(y), 0, leftEnd, W, key);
    copySpan(pic.rowA(y), pic.rowB(y), rightStart + 1, W, W, key);
  }
}

void CTavEngine::Tran_28(BITMAP a, BITMAP b, CRect* area, int s, int n, const DWORD* key) {
  EffectPictures pic;
  if (!tran::beginTransition(a, b, area, s, n, pic)) return;
  const int W = pic.width, H = pic.height;
  const int bw = tran::uncovered(W, s, n) / 3;
  const int bh = tran::uncovered(H, s, n) / 3;
  const int mx = (W / 3 - bw) / 2;
  const int my = (H / 3 - bh) / 2;
  tran::Third columns[3], rows[3];
  tran::thirds(W, columns);
  tran::thirds(H, rows);
  for (const tran::Third& row : rows) {
    // mx < lx < mx + bw, inside the cell.
    const int y0 = std::max(row.first, row.offset + my + 1);
    const int y1 = std::min({row.last + 1, row.offset + my + bh, H});
    for (int y = y0; y < y1; ++y)
      for (const tran::Third& column : columns)
        copySpan(pic.rowA(y), pic.rowB(y), std::max(column.first, column.offset + mx + 1),
                 std::min(column.last + 1, column.offset + mx + bw), W, key);
  }
}
