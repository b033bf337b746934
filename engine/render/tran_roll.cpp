// Roll down: a roll of A's rows, mirrored and shaded, moves down and leaves B
// uncovered above it.

#include <cstring>
#include <vector>

#include "engine/render/tavengine.h"
#include "engine/render/transition_common.h"

void CTavEngine::Tran_39(BITMAP a, BITMAP b, CRect* area, int s, int n, const DWORD* key) {
  EffectPictures pic;
  if (!tran::beginTransition(a, b, area, s, n, pic)) return;
  const int W = pic.width, H = pic.height;
  const int R = H / 5, r = R / 2, q = R / 40;
  const int P = int((long long)(R + H) * (n - s) / n) - r;
  // Pictures under 5 rows have a roll of no size: B down to its centre row.
  if (R == 0) {
    for (int y = 0; y < std::min(P + 1, H); ++y) tran::copyRow(pic, y, key);
    return;
  }
  const int rollTop = std::max(P - r, 0), rollBottom = std::min(P + r, H - 1);
  // The roll reads A's rows k = 2P - H / 4 - y; keep those as they were
  // before the call.
  const int kFirst = std::max(2 * P - H / 4 - rollBottom, 0);
  const int kLast = std::min(2 * P - H / 4 - rollTop, H - 1);
  thread_local std::vector<DWORD> saved;
  if (kFirst <= kLast) {
    saved.resize(std::size_t(kLast - kFirst + 1) * W);
    for (int k = kFirst; k <= kLast; ++k)
      std::memcpy(saved.data() + std::size_t(k - kFirst) * W, pic.rowA(k),
                  std::size_t(W) * sizeof(DWORD));
  }
  for (int y = 0; y < std::min(P - r, H); ++y) tran::copyRow(pic, y, key);
  for (int y = rollTop; y <= rollBottom; ++y) {
    tran::ChannelTable table;
    for (int c = 0; c < 256; ++c) {
      if (y <= P)
        table.value[c] = ((c * (y - P + r)) / R) * 2;
      else if (y > P + r - q)
        table.value[c] = (c * (P + r - y)) / q;
      else
        table.value[c] = c;
    }
    DWORD* rowA = pic.rowA(y);
    const int k = 2 * P - H / 4 - y;
    const DWORD* source = (k >= 0 && k < H) ? saved.data() + std::size_t(k - kFirst) * W : nullptr;
    for (int x = 0; x < W; ++x) {
      if (tran::isKeyed(rowA[x], key)) continue;
      rowA[x] = table.pixel(source ? source[x] : 0x00FFFFFF);
    }
  }
}
