// The mosaic transition: the mosaic picture computed aside, then copied in.

#include <cstring>
#include <vector>

#include "engine/render/tavengine.h"
#include "engine/render/transition_common.h"

void CTavEngine::Tran_32(BITMAP a, BITMAP b, CRect* area, int s, int n, const DWORD* key) {
  EffectPictures pic;
  if (!tran::beginTransition(a, b, area, s, n, pic)) return;
  const int W = pic.width, H = pic.height;
  if (W == 0 || H == 0) return;
  thread_local std::vector<DWORD> work;
  work.resize(std::size_t(W) * H);
  mozaik(pic.a, pic.b, work.data(), W, H, s, n, pic.strideA - W, pic.strideB - W);
  for (int y = 0; y < H; ++y)
    tran::copySpan(pic.rowA(y), work.data() + std::size_t(y) * W, 0, W, W, key);
}
