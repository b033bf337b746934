// The two effects that show B's own pixels: BlindBits (bands of rows) and
// DissolveBits (random pixels).

#include <cstdint>
#include <cstring>

#include "engine/render/effect_area.h"
#include "engine/render/engine_random.h"
#include "engine/render/tavengine.h"

namespace {

constexpr int kBlindBand = 30;

}  // namespace

void CTavEngine::BlindBits(BITMAP a, BITMAP b, CRect* area, int s, int n, const DWORD*) {
  EffectPictures p;
  if (!beginEffect(a, b, area, p) || p.height < 1) return;
  // No steps at all would divide by zero; such a run has only its ends.
  const std::int64_t k = n != 0 ? (std::int64_t(n) - s) * kBlindBand / n : 0;
  for (int y = 0; y < p.height; ++y) {
    if (s == 0 || (s > 0 && k > y % kBlindBand)) {
      std::memcpy(p.rowA(y), p.rowB(y), std::size_t(p.width) * 4);
    }
  }
}

void CTavEngine::DissolveBits(BITMAP a, BITMAP b, CRect* area, int s, int n, const DWORD*) {
  EffectPictures p;
  if (!beginEffect(a, b, area, p) || p.height < 1 || s >= n) return;
  // s < n here, so n is 0 only for a negative step: all of B, as at step 0.
  const std::int64_t threshold = n != 0 ? std::int64_t(32767 / n) * s : 0;
  std::uint32_t state = engineRandomState();
  for (int y = 0; y < p.height; ++y) {
    DWORD* rowA = p.rowA(y);
    const DWORD* rowB = p.rowB(y);
    for (int x = 0; x < p.width; ++x) {
      if (nextEngineRandom(state) >= threshold) rowA[x] = rowB[x];
    }
  }
  engineRandomState() = state;
}
