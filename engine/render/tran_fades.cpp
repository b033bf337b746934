// Fades through black and white, and the two checkerboards.

#include "engine/render/tavengine.h"
#include "engine/render/transition_common.h"

namespace {

// Maps every pixel of A (first half of the run) or of B (second half) through
// one channel table.
void fadeThrough(const EffectPictures& pic, const tran::ChannelTable& table, bool fromA,
                 const DWORD* key) {
  for (int y = 0; y < pic.height; ++y) {
    DWORD* rowA = pic.rowA(y);
    const DWORD* source = fromA ? rowA : pic.rowB(y);
    for (int x = 0; x < pic.width; ++x)
      if (!tran::isKeyed(rowA[x], key)) rowA[x] = table.pixel(source[x]);
  }
}

}  // namespace

void CTavEngine::Tran_12(BITMAP a, BITMAP b, CRect* area, int s, int n, const DWORD* key) {
  EffectPictures pic;
  if (!tran::beginTransition(a, b, area, s, n, pic)) return;
  if (s <= 0) return tran::copyPicture(pic, key);
  tran::ChannelTable table;
  const bool fromA = s > n / 2;
  for (int c = 0; c < 256; ++c)
    table.value[c] = fromA ? c * 2 * (s - n / 2) / n : c * (n - 2 * s) / n;
  fadeThrough(pic, table, fromA, key);
}

void CTavEngine::Tran_13(BITMAP a, BITMAP b, CRect* area, int s, int n, const DWORD* key) {
  EffectPictures pic;
  if (!tran::beginTransition(a, b, area, s, n, pic)) return;
  if (s <= 0) return tran::copyPicture(pic, key);
  tran::ChannelTable table;
  const bool fromA = s > n / 2;
  for (int c = 0; c < 256; ++c)
    table.value[c] =
        fromA ? ((c - 255) * 2 * (s - n / 2) + 255 * n) / n : (c * (n - 2 * s) + 510 * s) / n;
  fadeThrough(pic, table, fromA, key);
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
  const tran::ChannelMix mix =
      firstHalf ? tran::ChannelMix(s - h2, n - s, h2) : tran::ChannelMix(s, h2 - s, h2);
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
      for (int x = x0; x < x1; ++x)
        if (!tran::isKeyed(rowA[x], key)) rowA[x] = mix.pixel(rowA[x], rowB[x]);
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
