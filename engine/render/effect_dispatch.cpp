// The one dispatch from an effect code (0 to 43) to its effect routine.

#include <array>

#include "engine/render/tavengine.h"

namespace {

using EffectRoutine = void (CTavEngine::*)(BITMAP, BITMAP, CRect*, int, int, const DWORD*);

// Entry n of kRoutines serves code n, and EffectSampleNum reports this count. An initializer list
// shorter than this would leave the trailing codes null, and DrawDirect skips those.
constexpr int kEffectCodes = 44;

// Code 42, the half transparency, has no routine: the cell drawing does it.
constexpr std::array<EffectRoutine, kEffectCodes> kRoutines = {
    &CTavEngine::BlendBits,
    &CTavEngine::BlindBits,
    &CTavEngine::DissolveBits,
    &CTavEngine::Tran_1,
    &CTavEngine::Tran_2,
    &CTavEngine::Tran_3,
    &CTavEngine::Tran_4,
    &CTavEngine::Tran_5,
    &CTavEngine::Tran_6,
    &CTavEngine::Tran_7,
    &CTavEngine::Tran_8,
    &CTavEngine::Tran_9,
    &CTavEngine::Tran_10,
    &CTavEngine::Tran_11,
    &CTavEngine::Tran_12,
    &CTavEngine::Tran_13,
    &CTavEngine::Tran_14,
    &CTavEngine::Tran_15,
    &CTavEngine::Tran_16,
    &CTavEngine::Tran_17,
    &CTavEngine::Tran_18,
    &CTavEngine::Tran_19,
    &CTavEngine::Tran_20,
    &CTavEngine::Tran_21,
    &CTavEngine::Tran_22,
    &CTavEngine::Tran_23,
    &CTavEngine::Tran_24,
    &CTavEngine::Tran_25,
    &CTavEngine::Tran_26,
    &CTavEngine::Tran_27,
    &CTavEngine::Tran_28,
    &CTavEngine::Tran_29,
    &CTavEngine::Tran_30,
    &CTavEngine::Tran_31,
    &CTavEngine::Tran_32,
    &CTavEngine::Tran_33,
    &CTavEngine::Tran_34,
    &CTavEngine::Tran_35,
    &CTavEngine::Tran_36,
    &CTavEngine::Tran_37,
    &CTavEngine::Tran_38,
    &CTavEngine::Tran_39,
    nullptr,
    &CTavEngine::RGBBlendBits,
};

}  // namespace

void CTavEngine::DrawEffect(BITMAP a, BITMAP b, int code, int s, int n) {
  // The area starts at the origin and covers all of B.
  DrawDirect(a, b, CRect(0, 0, b.bmWidth, b.bmHeight), code, s, n);
}

void CTavEngine::DrawDirect(BITMAP a, BITMAP b, CRect area, int code, int s, int n) {
  // Codes outside 0 to 43, and code 42 with its null entry, draw nothing. The routine gets a
  // pointer to this local copy of the area and a null final argument.
  if (code < 0 || code >= kEffectCodes || !kRoutines[code]) return;
  (this->*kRoutines[code])(a, b, &area, s, n, nullptr);
}

// The count includes code 42, which draws nothing through this dispatch.
int CTavEngine::EffectSampleNum() { return kEffectCodes; }
