// Fades through black and white, and the two checkerboards.

#include "engine/render/tavengine.h"
#include "engine/render/transition_common.h"

namespace {

// Mixes the whole area by one linear rule into A.
void mixPicture(const EffectPictures& pic, const tran::LinearMix& mix, const DWORD* key) {
  for (int y = 0; y < pic.height; ++y)
    tran::mixRow(pic.rowA(y), pic.rowB(y), pic.rowA(y), pic.width, mix, key);
}

}  // namespace

void CTavEngine::Tran_12(BITMAP a, BITMAP b, CRect* area, int s, int n, const DWORD* key) {
  EffectPictures pic;
  if (!tran::beginTransition(a, b, area, s, n, pic)) return;
  if (s <= 0) return tran::copyPicture(pic, key);
  // A * 2 * (s - n / 2) / n while A darkens, then B * (n - 2s) / n.
  if (s > n / 2)
    mixPicture(pic, {2 * (s - n / 2), 0, 0, n}, key);
  else
    mixPicture(pic, {0, n - 2 * s, 0, n}, key);
}

void CTavEngine::Tran_13(BITMAP a, BITMAP b, CRect* area, int s, int n, const DWORD* key) {
  EffectPictures pic;
  if (!tran::beginTransition(a, b, area, s, n, pic)) return;
  if (s <= 0) return tran::copyPicture(pic, key);
  // ((A - 255) * k + 255n) / n with k = 2(s - n/2), that is (A * k + 255(n - k)) / n;
  // then (B * (n - 2s) + 510s) / n.
  if (s > n / 2) {
    const int k = 2 * (s - n / 2);
    mixPicture(pic, {k, 0, 255 * (n - k), n}, key);
  } else {
    mixPicture(pic, {0, n - 2 * s, 510 * s, n}, key);
  }
}

namespace {

// Square side of the checkerboards: a twelfth of the width, at least 1 pixel
// so that narrow pictures still get squares.
int checkerSide(int width) { return std::max(1, width / 12); }

}  // namespace

void CTavEngine::Tran_23(BITMAP a, BITMAP b, CRect* area, int s, int n, const DWORD* key) {
  EffectPictures pic;
  if (!tran::beginTransition(a, b, area, s, n, pic)) return;
  if (s <= 0) return tran::copyPicture(pic, key);
  const int q = checkerSide(pic.width);
  const int h2 = n / 2;
  const bool firstHalf = s > h2;
  // The squares that mix; the others keep A (first half) or show B.
  const tran::LinearMix mix =
      firstHalf ? tran::LinearMix{s - h2, n - s, 0, h2} : tran::LinearMix{s, h2 - s, 0, h2};
  const int mixingParity = firstHalf ? 0 : 1;  // 0: even squares
  for (int y = 0; y < pic.height; ++y) {
    DWORD* rowA = pic.rowA(y);
    const DWORD* rowB = pic.rowB(y);
    const int rowParity = (y / q) % 2;
    for (int x0 = 0; x0 < pic.width; x0 += q) {
      const int x1 = std::min(x0 + q, pic.width);
      const int odd = ((x0 / q) % 2 == rowParity) ? 0 : 1;
      if (odd != mixingParity) {
        if (!firstHalf) tran::copySpan(rowA, rowB, x0, x1, pic.width, key);
        continue;
      }
      tran::mixRow(rowA + x0, rowB + x0, rowA + x0, x1 - x0, mix, key);
    }
  }
}

void CTavEngine::Tran_27(BITMAP a, BITMAP b, CRect* area, int s, int n, const DWORD* key) {
  EffectPictures pic;
  if (!tran::beginTransition(a, b, area, s, n, pic)) return;
  if (s <= 0) return tran::copyPicture(pic, key);
  const int W = pic.width, H = pic.height;
  const int q = checkerSide(W);
  const int h2 = n / 2;
  const bool firstHalf = s > h2;
  // Rows counted from the bottom at or below this height still show A in the
  // squares being wiped.
  const int edge = firstHalf ? int((long long)(s - h2) * H / h2) : int((long long)H * s / h2);
  for (int y = 0; y < H; ++y) {
    const bool wipedShowsB = !(H - y <= edge);
    const int rowParity = ((H - y) / q) % 2;
    // Even squares: B in the first half only where wiped, always in the
    // second; odd squares: A in the first half, B where wiped in the second.
    const bool evenShowsB = firstHalf ? wipedShowsB : true;
    const bool oddShowsB = firstHalf ? false : wipedShowsB;
    if (!evenShowsB && !oddShowsB) continue;
    for (int x0 = 0; x0 < W; x0 += q) {
      const bool even = (x0 / q) % 2 == rowParity;
      if (even ? evenShowsB : oddShowsB)
        tran::copySpan(pic.rowA(y), pic.rowB(y), x0, x0 + q, W, key);
    }
  }
}
