// Zooms: B grows out of the centre, or A shrinks into it.

#include "engine/render/tavengine.h"
#include "engine/render/transition_common.h"

namespace {

// Sample positions are cut into the picture: the truncated offsets can reach
// one pixel past its edge.
int clampTo(int v, int size) { return std::clamp(v, 0, size - 1); }

}  // namespace

void CTavEngine::Tran_21(BITMAP a, BITMAP b, CRect* area, int s, int n, const DWORD* key) {
  EffectPictures pic;
  if (!tran::beginTransition(a, b, area, s, n, pic)) return;
  const int W = pic.width, H = pic.height;
  const double k = double(n) / (n - s);
  const int left = tran::scaled(W, s, n) / 2, top = tran::scaled(H, s, n) / 2;
  const int right = left + tran::uncovered(W, s, n), bottom = top + tran::uncovered(H, s, n);
  for (int y = std::max(top + 1, 0); y < std::min(bottom, H); ++y) {
    DWORD* rowA = pic.rowA(y);
    const DWORD* rowB = pic.rowB(clampTo(y + int((y - H * 0.5) * (k - 1)), H));
    for (int x = std::max(left + 1, 0); x < std::min(right, W); ++x)
      if (!tran::isKeyed(rowA[x], key))
        rowA[x] = rowB[clampTo(x + int((x - W * 0.5) * (k - 1)), W)];
  }
}

void CTavEngine::Tran_22(BITMAP a, BITMAP b, CRect* area, int s, int n, const DWORD* key) {
  EffectPictures pic;
  if (!tran::beginTransition(a, b, area, s, n, pic)) return;
  const int W = pic.width, H = pic.height;
  const double k = double(n) / s;  // only used inside the window, empty at s = 0
  const int left = tran::uncovered(W, s, n) / 2, top = tran::uncovered(H, s, n) / 2;
  const int right = left + tran::scaled(W, s, n), bottom = top + tran::scaled(H, s, n);
  // A is read in place: every source lies in the target's quadrant, at least
  // as far from the centre, so walking each quadrant from the centre outward
  // reads every pixel before it is written.
  const int midX = (W + 1) / 2, midY = (H + 1) / 2;
  auto rowPass = [&](int y) {
    DWORD* rowA = pic.rowA(y);
    const DWORD* rowB = pic.rowB(y);
    const bool rowInside = top < y && y < bottom;
    const DWORD* source =
        rowInside ? pic.rowA(clampTo(int((y - H * 0.5) * (k - 1) + y), H)) : nullptr;
    auto pixel = [&](int x) {
      if (tran::isKeyed(rowA[x], key)) return;
      if (rowInside && left < x && x < right)
        rowA[x] = source[clampTo(x + int((x - W * 0.5) * (k - 1)), W)];
      else
        rowA[x] = rowB[x];
    };
    for (int x = midX - 1; x >= 0; --x) pixel(x);
    for (int x = midX; x < W; ++x) pixel(x);
  };
  for (int y = midY - 1; y >= 0; --y) rowPass(y);
  for (int y = midY; y < H; ++y) rowPass(y);
}
