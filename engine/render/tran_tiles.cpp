// Random tiles: a 36 x 24 grid uncovered in the engine's fixed random order.

#include "engine/render/tavengine.h"
#include "engine/render/transition_common.h"

namespace {
constexpr int kColumns = 36, kRows = 24, kTiles = kColumns * kRows;
}

void CTavEngine::Tran_24(BITMAP a, BITMAP b, CRect* area, int s, int n, const DWORD* key) {
  EffectPictures pic;
  if (!tran::beginTransition(a, b, area, s, n, pic)) return;
  if (s <= 0) return tran::copyPicture(pic, key);
  // Tiles of at least one pixel, also for pictures under 24 rows.
  const int g = std::max(1, pic.height / kRows);
  const int m = int((long long)(n - s) * kTiles / n);
  bool marked[kTiles] = {};
  for (int i = 0; tileOrder && i < m; ++i) {
    const int tile = tileOrder[i];
    if (tile >= 0 && tile < kTiles) marked[tile] = true;
  }
  // Pixels beyond the grid (pictures wider than 1.5 times their height) show
  // B only once every tile is uncovered.
  const bool beyondGrid = m >= kTiles;
  for (int y = 0; y < pic.height; ++y) {
    const int tileRow = y / g;
    for (int x0 = 0; x0 < pic.width; x0 += g) {
      const int tileColumn = x0 / g;
      const bool inGrid = tileRow < kRows && tileColumn < kColumns;
      if (inGrid ? marked[tileRow * kColumns + tileColumn] : beyondGrid)
        tran::copySpan(pic.rowA(y), pic.rowB(y), x0, x0 + g, pic.width, key);
    }
  }
}
