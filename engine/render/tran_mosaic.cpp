// The mosaic transition: the mosaic picture computed into A.

#include "engine/render/tavengine.h"
#include "engine/render/transition_common.h"

void CTavEngine::Tran_32(BITMAP a, BITMAP b, CRect* area, int s, int n, const DWORD* key) {
  EffectPictures pic;
  if (!tran::beginTransition(a, b, area, s, n, pic)) return;
  const int W = pic.width, H = pic.height;
  if (W == 0 || H == 0) return;
  // Straight into A: each block of A is averaged before it is written.
  mozaik(pic.a, pic.b, pic.a, W, H, s, n, pic.strideA - W, pic.strideB - W, pic.strideA - W, key);
}
