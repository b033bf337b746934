// Page fold: in each cell of a 4 x 4 grid a corner folds over and uncovers B.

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

}  // namespace

void CTavEngine::Tran_29(BITMAP a, BITMAP b, CRect* area, int s, int n, const DWORD* key) {
  EffectPictures pic;
  if (!tran::beginTransition(a, b, area, s, n, pic)) return;
  const int W = pic.width, H = pic.height;
  const int D = int(((W + H) - (long long)(W + H) * s / n) / 4);
  // B keeps A's pixels where B has been uncovered, for the flap to show.
  DWORD* bBits = static_cast<DWORD*>(b.bmBits);
  auto rowB = [&](int y) { return bBits + std::ptrdiff_t(y) * pic.strideB; };
  for (int y = 0; y < H; ++y) {
    DWORD* rowA = pic.rowA(y);
    DWORD* rowBy = rowB(y);
    const int ly = quarterLocal(y, H);
    for (int x = 0; x < W; ++x) {
      const int lx = quarterLocal(x, W);
      const DWORD original = rowA[x];
      const bool keyed = tran::isKeyed(original, key);
      if (lx + ly < D) {
        if (!keyed) rowA[x] = rowBy[x];
        rowBy[x] = original;
      } else if (lx < D && ly < D) {
        if (keyed) continue;
        const int d = lx + ly - D;
        const DWORD c = rowB(y - d)[x - d];
        rowA[x] = tran::mapChannels(c, [d](int v) { return lighten(v, d); });
      } else if (!keyed && ly < 2 * D - lx && ly < D && lx - D < 11) {
        const int e = lx - D;
        rowA[x] = tran::mapChannels(original, [e](int v) { return darken(v, e); });
      }
    }
  }
}
