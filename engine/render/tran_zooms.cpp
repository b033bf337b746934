// Zooms: B grows out of the centre, or A shrinks into it.

#include <vector>

#include "engine/render/tavengine.h"
#include "engine/render/transition_common.h"

namespace {

// Sample positions are cut into the picture: the truncated offsets can reach
// one pixel past its edge.
int clampTo(int v, int size) { return std::clamp(v, 0, size - 1); }

// The zoom's source column of every column x in [first, end), worked out once
// per call instead of once per pixel; kept between calls. Null when the span
// is empty (k is then not used: it may be infinite).
const int* zoomColumns(int first, int end, int W, double k) {
  if (first >= end) return nullptr;
  thread_local std::vector<int> columns;
  columns.resize(std::size_t(end - first));
  for (int x = first; x < end; ++x)
    columns[std::size_t(x - first)] = clampTo(x + int((x - W * 0.5) * (k - 1)), W);
  return columns.data() - first;
}

// rowA[x] = source[column[x]] over [first, end), keyed pixels of A kept.
void sampleSpan(DWORD* rowA, const DWORD* source, const int* column, int first, int end,
                const DWORD* key) {
  if (!key) {
    for (int x = first; x < end; ++x) rowA[x] = source[column[x]];
    return;
  }
  for (int x = first; x < end; ++x)
    if (rowA[x] != *key) rowA[x] = source[column[x]];
}

}  // namespace

void CTavEngine::Tran_21(BITMAP a, BITMAP b, CRect* area, int s, int n, const DWORD* key) {
  EffectPictures pic;
  if (!tran::beginTransition(a, b, area, s, n, pic)) return;
  const int W = pic.width, H = pic.height;
  const double k = double(n) / (n - s);
  const int left = tran::scaled(W, s, n) / 2, top = tran::scaled(H, s, n) / 2;
  const int right = left + tran::uncovered(W, s, n), bottom = top + tran::uncovered(H, s, n);
  const int first = std::max(left + 1, 0), end = std::min(right, W);
  const int* column = zoomColumns(first, end, W, k);
  for (int y = std::max(top + 1, 0); y < std::min(bottom, H); ++y) {
    const DWORD* rowB = pic.rowB(clampTo(y + int((y - H * 0.5) * (k - 1)), H));
    sampleSpan(pic.rowA(y), rowB, column, first, end, key);
  }
}

void CTavEngine::Tran_22(BITMAP a, BITMAP b, CRect* area, int s, int n, const DWORD* key) {
  EffectPictures pic;
  if (!tran::beginTransition(a, b, area, s, n, pic)) return;
  const int W = pic.width, H = pic.height;
  const double k = double(n) / s;  // only used inside the window, empty at s = 0
  const int left = tran::uncovered(W, s, n) / 2, top = tran::uncovered(H, s, n) / 2;
  const int right = left + tran::scaled(W, s, n), bottom = top + tran::scaled(H, s, n);
  const int first = std::max(left + 1, 0), end = std::min(right, W);
  const int* column = zoomColumns(first, end, W, k);
  // A is read in place: every source lies in the target's quadrant, at least
  // as far from the centre, so walking the rows from the centre outward reads
  // every other row before it is written. A row that reads itself is copied
  // first.
  std::vector<DWORD> sameRow;
  const int midY = (H + 1) / 2;
  auto rowPass = [&](int y) {
    DWORD* rowA = pic.rowA(y);
    const DWORD* rowB = pic.rowB(y);
    if (!(top < y && y < bottom) || !column) return tran::copySpan(rowA, rowB, 0, W, W, key);
    const int from = clampTo(int((y - H * 0.5) * (k - 1) + y), H);
    const DWORD* source = pic.rowA(from);
    if (from == y) {
      sameRow.assign(rowA, rowA + W);
      source = sameRow.data();
    }
    sampleSpan(rowA, source, column, first, end, key);
    tran::copySpan(rowA, rowB, 0, first, W, key);
    tran::copySpan(rowA, rowB, end, W, W, key);
  };
  for (int y = midY - 1; y >= 0; --y) rowPass(y);
  for (int y = midY; y < H; ++y) rowPass(y);
}
