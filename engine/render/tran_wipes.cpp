// Straight wipes: B uncovered by vertical edges moving across each row.

#include <cstring>

#include "engine/render/tavengine.h"
#include "engine/render/transition_common.h"

using tran::copySpan;

void CTavEngine::Tran_1(BITMAP a, BITMAP b, CRect* area, int s, int n, const DWORD* key) {
  EffectPictures pic;
  if (!tran::beginTransition(a, b, area, s, n, pic)) return;
  // t grows from 0 at s = n to W at s = 0: with W = 100, s = 75 and n = 100, scaled gives 75 and t
  // = 25, so each row shows B in columns 0 to 24.
  const int t = tran::uncovered(pic.width, s, n);
  for (int y = 0; y < pic.height; ++y) copySpan(pic.rowA(y), pic.rowB(y), 0, t, pic.width, key);
}

// Bands of bandRows rows, uncovered alternately from the left and the right.
static void meshWipe(BITMAP a, BITMAP b, CRect* area, int s, int n, const DWORD* key,
                     int bandRows) {
  EffectPictures pic;
  if (!tran::beginTransition(a, b, area, s, n, pic)) return;
  const int t = tran::uncovered(pic.width, s, n);
  // rightStart equals W - t, so odd bands uncover the same t columns from the right edge, [W - t,
  // W), as even bands do from the left.
  const int rightStart = tran::scaled(pic.width, s, n);
  for (int y = 0; y < pic.height; ++y) {
    // Even bands take B from the left and odd bands from the right; with bandRows 1 the sides
    // alternate on every row.
    if ((y / bandRows) % 2 == 0)
      copySpan(pic.rowA(y), pic.rowB(y), 0, t, pic.width, key);
    else
      copySpan(pic.rowA(y), pic.rowB(y), rightStart, pic.width, pic.width, key);
  }
}

void CTavEngine::Tran_2(BITMAP a, BITMAP b, CRect* area, int s, int n, const DWORD* key) {
  meshWipe(a, b, area, s, n, key, 20);
}

void CTavEngine::Tran_3(BITMAP a, BITMAP b, CRect* area, int s, int n, const DWORD* key) {
  meshWipe(a, b, area, s, n, key, 1);
}

void CTavEngine::Tran_4(BITMAP a, BITMAP b, CRect* area, int s, int n, const DWORD* key) {
  EffectPictures pic;
  if (!tran::beginTransition(a, b, area, s, n, pic)) return;
  const int W = pic.width;
  const int t = tran::uncovered(W, s, n);
  // topRows is H / 2 rounded down: H = 5 gives 5 - 3 = 2 rows uncovered from the left and 3 from
  // the right.
  const int topRows = pic.height - (pic.height + 1) / 2;
  for (int y = 0; y < pic.height; ++y) {
    if (y < topRows)
      copySpan(pic.rowA(y), pic.rowB(y), 0, t, W, key);
    else
      copySpan(pic.rowA(y), pic.rowB(y), W - t + 1, W, W, key);  // x > W - t
  }
}

void CTavEngine::Tran_5(BITMAP a, BITMAP b, CRect* area, int s, int n, const DWORD* key) {
  EffectPictures pic;
  if (!tran::beginTransition(a, b, area, s, n, pic)) return;
  const int W = pic.width;
  const int t = tran::uncovered(W, s, n);
  for (int y = 0; y < pic.height; ++y) {
    DWORD* rowA = pic.rowA(y);
    const DWORD* rowB = pic.rowB(y);
    if (!key) {
      // memmove because the source and target spans overlap. A is first moved right by t, then B's
      // last t columns fill [0, t), so B slides in from the left pushing A out.
      std::memmove(rowA + t, rowA, std::size_t(W - t) * sizeof(DWORD));
      std::memcpy(rowA, rowB + (W - t), std::size_t(t) * sizeof(DWORD));
      continue;
    }
    // Right to left, so A's column x - t is still unchanged when it is read.
    for (int x = W - 1; x >= 0; --x) {
      // A keyed pixel of A neither moves nor takes a new value.
      if (rowA[x] == *key) continue;
      rowA[x] = x >= t ? rowA[x - t] : rowB[x + (W - t)];
    }
  }
}

void CTavEngine::Tran_6(BITMAP a, BITMAP b, CRect* area, int s, int n, const DWORD* key) {
  EffectPictures pic;
  if (!tran::beginTransition(a, b, area, s, n, pic)) return;
  const int W = pic.width;
  const int t = tran::uncovered(W, s, n);
  // W - t < 2x < W + t, with W - t >= 0.
  const int x0 = (W - t) / 2 + 1;
  const int x1 = (W + t + 1) / 2;
  for (int y = 0; y < pic.height; ++y) copySpan(pic.rowA(y), pic.rowB(y), x0, x1, W, key);
}

void CTavEngine::Tran_25(BITMAP a, BITMAP b, CRect* area, int s, int n, const DWORD* key) {
  EffectPictures pic;
  if (!tran::beginTransition(a, b, area, s, n, pic)) return;
  const int W = pic.width;
  // e runs from -200 at s = n to W + 200 at s = 0, so the 401-column soft band starts wholly left
  // of the picture and ends wholly right of it.
  const int e = W - tran::scaled(W + 400, s, n) + 200;
  const int softStart = std::max(0, e - 200);
  const int softEnd = std::min(W, e + 201);  // x <= e + 200
  for (int y = 0; y < pic.height; ++y) {
    DWORD* rowA = pic.rowA(y);
    const DWORD* rowB = pic.rowB(y);
    // Columns left of the band are plain B.
    copySpan(rowA, rowB, 0, e - 200, W, key);
    for (int x = softStart; x < softEnd; ++x) {
      if (tran::isKeyed(rowA[x], key)) continue;
      // Inside the band wb + wa = 400 and both lie in 0..400, so the mixed channels stay within
      // 0..255. At x = e - 200 the pixel is B, at x = e it is half each, and at x = e + 200 it is
      // A.
      const int wb = e + 200 - x;
      const int wa = 200 - e + x;
      const DWORD pa = rowA[x], pb = rowB[x];
      // pack leaves the top byte 0 in every mixed pixel.
      rowA[x] = tran::pack((tran::red(pb) * wb + tran::red(pa) * wa) / 400,
                           (tran::green(pb) * wb + tran::green(pa) * wa) / 400,
                           (tran::blue(pb) * wb + tran::blue(pa) * wa) / 400);
    }
  }
}

void CTavEngine::Tran_26(BITMAP a, BITMAP b, CRect* area, int s, int n, const DWORD* key) {
  EffectPictures pic;
  if (!tran::beginTransition(a, b, area, s, n, pic)) return;
  const int W = pic.width;
  // e runs from -150 at s = n to W + 150 at s = 0.
  const int e = W - tran::scaled(W + 300, s, n) + 150;
  // Stripes of the edge by k = e + 150 - x that show B; the others keep A.
  static constexpr int kStripes[4][2] = {{0, 9}, {20, 39}, {60, 99}, {140, 219}};
  for (int y = 0; y < pic.height; ++y) {
    DWORD* rowA = pic.rowA(y);
    const DWORD* rowB = pic.rowB(y);
    // Columns with x <= e - 150, where k >= 300, are solid B, while k from 220 to 299 keeps A.
    copySpan(rowA, rowB, 0, e - 150 + 1, W, key);
    for (const auto& stripe : kStripes)
      copySpan(rowA, rowB, e + 150 - stripe[1], e + 150 - stripe[0] + 1, W, key);
  }
}
