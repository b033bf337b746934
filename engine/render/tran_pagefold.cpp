// Page fold: in each cell of a 4 x 4 grid a corner folds over and uncovers B.

#include <algorithm>

#include "engine/render/tavengine.h"
#include "engine/render/transition_common.h"

namespace {

// Position inside its quarter: the cuts are at size / 4, size / 2 and
// 3 * size / 4, each cut belonging to the quarter before it.
int quarterLocal(int v, int size) {
  if (v <= size / 4) return v;
  if (v <= size / 2) return v - size / 4;
  if (v <= (3 * size) / 4) return v - size / 2;
  return v - (3 * size) / 4;
}

// The crease band of the flap, brighter toward its middle.
int lighten(int c, int d) {
  if (d >= 12 && d < 15) return (c + 255) / 2;
  if (d >= 9 && d < 18) return (2 * c + 255) / 3;
  if (d >= 6 && d < 21) return (4 * c + 255) / 5;
  if (d >= 3 && d < 24) return (8 * c + 255) / 9;
  return c;
}

// The flap's shadow, darkest next to the fold.
int darken(int c, int e) {
  if (e < 5) return c / 2;
  if (e < 7) return 2 * c / 3;
  if (e < 9) return 4 * c / 5;
  return 8 * c / 9;
}

// The crease band and the shadow as tables by distance: lighten(v, d) for
// d up to 24 (beyond, the value stays), darken(v, e) for e up to 10.
struct FoldTables {
  tran::ChannelTable crease[25], shadow[11];
  FoldTables() {
    for (int v = 0; v < 256; ++v) {
      for (int d = 0; d < 25; ++d) crease[d].value[v] = (unsigned char)lighten(v, d);
      for (int e = 0; e < 11; ++e) shadow[e].value[v] = (unsigned char)darken(v, e);
    }
  }
};

// One quarter of the columns: positions [first, last], local x - offset.
struct Quarter {
  int first, last, offset;
};

// One row of a quarter cell at local height ly < D: the uncovered corner
// (lx + ly < D) swaps A and B, the flap (lx < D) shows B's uncovered pixels
// read along the diagonal, lightened in the crease, and a shadow of up to 11
// columns follows the fold.
void foldRow(const EffectPictures& pic, DWORD* bBits, int y, int ly, int D, const Quarter& q,
             const FoldTables& tables, const DWORD* key) {
  DWORD* rowA = pic.rowA(y);
  DWORD* rowB = bBits + std::ptrdiff_t(y) * pic.strideB;
  const int end = q.last + 1;
  const int cornerEnd = std::clamp(q.offset + D - ly, q.first, end);
  if (!key) {
    std::swap_ranges(rowA + q.first, rowA + cornerEnd, rowB + q.first);
  } else {
    for (int x = q.first; x < cornerEnd; ++x) {
      const DWORD original = rowA[x];
      if (!tran::isKeyed(original, key)) rowA[x] = rowB[x];
      rowB[x] = original;
    }
  }
  // On the flap d = lx + ly - D, and B is read at (x - d, y - d): one column.
  const int flapEnd = std::clamp(q.offset + D, cornerEnd, end);
  const int column = q.offset + D - ly;
  for (int x = cornerEnd; x < flapEnd; ++x) {
    if (tran::isKeyed(rowA[x], key)) continue;
    const int d = x - column;
    const DWORD c = bBits[std::ptrdiff_t(y - d) * pic.strideB + column];
    rowA[x] = tables.crease[std::min(d, 24)].pixel(c);
  }
  const int shadowEnd = std::clamp(q.offset + std::min(2 * D - ly, D + 11), flapEnd, end);
  for (int x = flapEnd; x < shadowEnd; ++x)
    if (!tran::isKeyed(rowA[x], key)) rowA[x] = tables.shadow[x - q.offset - D].pixel(rowA[x]);
}

}  // namespace

void CTavEngine::Tran_29(BITMAP a, BITMAP b, CRect* area, int s, int n, const DWORD* key) {
  EffectPictures pic;
  if (!tran::beginTransition(a, b, area, s, n, pic)) return;
  const int W = pic.width, H = pic.height;
  const int D = int(((W + H) - (long long)(W + H) * s / n) / 4);
  static const FoldTables tables;
  // B keeps A's pixels where B has been uncovered, for the flap to show.
  DWORD* bBits = static_cast<DWORD*>(b.bmBits);
  const Quarter quarters[4] = {{0, W / 4, 0},
                               {W / 4 + 1, W / 2, W / 4},
                               {W / 2 + 1, (3 * W) / 4, W / 2},
                               {(3 * W) / 4 + 1, W - 1, (3 * W) / 4}};
  // Rows are done top to bottom: the flap reads rows above its own, after
  // their corners have been swapped.
  for (int y = 0; y < H; ++y) {
    const int ly = quarterLocal(y, H);
    if (ly >= D) continue;  // no corner, flap or shadow reaches this row
    for (const Quarter& q : quarters) foldRow(pic, bBits, y, ly, D, q, tables, key);
  }
}
