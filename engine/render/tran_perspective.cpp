// Turns in perspective: every screen pixel is mapped back into B through the
// inverted projection and B is sampled bilinearly there.

#include <algorithm>
#include <vector>

#include "engine/render/perspective_turn.h"
#include "engine/render/tavengine.h"
#include "engine/render/transition_common.h"

namespace {

enum class Axis { Horizontal, Vertical };

// The inverse mapping of B turned by whole degrees about one axis.
struct Mapping {
  float o[9];
  Mapping(int degrees, Axis axis, int halfWidth) {
    const float angle = float(degrees);
    const float a7 = axis == Axis::Horizontal ? angle : 0.0f;
    const float a8 = axis == Axis::Vertical ? angle : 0.0f;
    CTavEngine::param_pers(0, 0, 0, 0, 0, 0, a7, a8, 5.0f, 5.0f, halfWidth, halfWidth, 1, o);
  }
};

// One pass over the area: screen X = x + xOrigin, Y = y + yOrigin; pixels
// that map into the window take B. A turn about the horizontal axis reads
// along B's rows and goes row by row; one about the vertical axis keeps w and
// u down each column and goes by columns.
void turnPass(const EffectPictures& pic, const Mapping& m, Axis axis, const TurnWindow& win,
              int xOrigin, int yOrigin, const DWORD* key) {
  if (axis == Axis::Vertical)
    return turnColumnsPass(pic, TurnPass{m.o, &win, xOrigin, 1, yOrigin}, key);
  for (int y = 0; y < pic.height; ++y)
    turnRow(pic, TurnRow{m.o, &win, y + yOrigin, xOrigin, 1}, pic.rowA(y), 0, pic.width, key);
}

// B turned about the vertical or the horizontal centre line.
void centreTurn(const EffectPictures& pic, int degrees, Axis axis, const DWORD* key) {
  const int hw = pic.width / 2, hh = pic.height / 2;
  const Mapping m(degrees, axis, hw);
  const TurnWindow win{1 - hw, hw - 2, std::max(1 - hw, 1 - hh), std::min(hw - 2, hh - 2), hw, hh};
  turnPass(pic, m, axis, win, -hw, -hh, key);
}

// B swung in as a door hinged at the left edge.
void doorTurn(const EffectPictures& pic, int degrees, const DWORD* key) {
  const int hw = pic.width / 2, hh = pic.height / 2;
  const Mapping m(degrees, Axis::Vertical, hw);
  const TurnWindow win{1, pic.width - 2, 1 - hh, hh - 2, 0, hh};
  turnPass(pic, m, Axis::Vertical, win, 0, -hh, key);
}

// The columns [begin, end) of the checker's tile column index = (12 x) / H.
struct TileColumns {
  int index, begin, end;
};

std::vector<TileColumns> tileColumns(int width, int height) {
  std::vector<TileColumns> tiles;
  for (int x = 0; x < width; ++x) {
    const int index = int((12LL * x) / height);
    if (tiles.empty() || tiles.back().index != index) tiles.push_back({index, x, x});
    tiles.back().end = x + 1;
  }
  return tiles;
}

// The common start; the mapping's unit is half the width, so pictures under 2
// pixels wide, which have no point inside any window, are left as they are.
bool beginTurn(const BITMAP& a, const BITMAP& b, const CRect* area, int& s, int n,
               EffectPictures& pic) {
  return tran::beginTransition(a, b, area, s, n, pic) && pic.width / 2 > 0;
}

}  // namespace

void CTavEngine::Tran_31(BITMAP a, BITMAP b, CRect* area, int s, int n, const DWORD* key) {
  EffectPictures pic;
  if (!beginTurn(a, b, area, s, n, pic)) return;
  const int W = pic.width, hh = pic.height / 2;
  const Mapping m((-90 * s) / n, Axis::Vertical, W / 2);
  // The left door hinged at the left edge (X = x), then the right door hinged
  // at the right edge (X = W - 1 - x) reading B mirrored, with the same
  // mapping; each pixel sees the two passes in order (the second reads the
  // key of A as the first left it).
  TurnWindow left{1, W / 2 - 2, 1 - hh, hh - 2, 0, hh};
  TurnWindow right = left;
  right.mirrored = true;
  right.column = W - 1;
  turnColumnsPass(pic, TurnPass{m.o, &left, 0, 1, -hh}, key);
  turnColumnsPass(pic, TurnPass{m.o, &right, W - 1, -1, -hh}, key);
}

void CTavEngine::Tran_33(BITMAP a, BITMAP b, CRect* area, int s, int n, const DWORD* key) {
  EffectPictures pic;
  if (!beginTurn(a, b, area, s, n, pic)) return;
  centreTurn(pic, (-90 * s) / n, Axis::Vertical, key);
}

void CTavEngine::Tran_34(BITMAP a, BITMAP b, CRect* area, int s, int n, const DWORD* key) {
  EffectPictures pic;
  if (!beginTurn(a, b, area, s, n, pic)) return;
  centreTurn(pic, (-90 * s) / n, Axis::Horizontal, key);
}

void CTavEngine::Tran_35(BITMAP a, BITMAP b, CRect* area, int s, int n, const DWORD* key) {
  EffectPictures pic;
  if (!beginTurn(a, b, area, s, n, pic)) return;
  const int W = pic.width, H = pic.height, hw = W / 2;
  const int hs = H / 24;
  int degrees = 2 * ((90 * s) / n);
  if (degrees >= 90) degrees -= 90;
  const Mapping m(degrees, Axis::Horizontal, hw);
  const int half = (2 * s) / n;
  const std::vector<TileColumns> tiles = tileColumns(W, H);
  for (int j = 0; j < 12; ++j) {
    const int top = j * 2 * hs;
    const int parity = (half + j) % 2;
    const TurnWindow win{1 - hw, hw - 2,  std::max(1 - hw, 1 - hs), std::min(hw - 2, hs - 2),
                         hw,     top + hs};
    for (int y = top; y < top + 2 * hs; ++y) {
      DWORD* rowA = pic.rowA(y);
      const DWORD* rowB = pic.rowB(y);
      const TurnRow row{m.o, &win, y - top - hs, -hw, 1};
      for (const TileColumns& tile : tiles) {
        if (tile.index % 2 == parity)
          turnRow(pic, row, rowA, tile.begin, tile.end, key);
        else if (half < 1)
          tran::copySpan(rowA, rowB, tile.begin, tile.end, W, key);
      }
    }
  }
}

void CTavEngine::Tran_36(BITMAP a, BITMAP b, CRect* area, int s, int n, const DWORD* key) {
  EffectPictures pic;
  if (!beginTurn(a, b, area, s, n, pic)) return;
  doorTurn(pic, (-90 * s) / n, key);
}

void CTavEngine::Tran_37(BITMAP a, BITMAP b, CRect* area, int s, int n, const DWORD* key) {
  EffectPictures pic;
  if (!beginTurn(a, b, area, s, n, pic)) return;
  doorTurn(pic, (90 * s) / n, key);
}
