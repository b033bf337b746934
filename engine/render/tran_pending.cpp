// Transitions not written yet: they leave A as it is.

#include "engine/render/tavengine.h"

#define TAV_PENDING(N) \
  void CTavEngine::Tran_##N(BITMAP, BITMAP, CRect*, int, int, const DWORD*) {}
TAV_PENDING(29)
TAV_PENDING(30)
TAV_PENDING(38)
TAV_PENDING(39)
#undef TAV_PENDING
