// The two effects that show B's own pixels: BlindBits (bands of rows) and
// DissolveBits (random pixels).

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "engine/render/effect_area.h"
#include "engine/render/engine_random.h"
#include "engine/render/tavengine.h"

namespace {

constexpr int kBlindBand = 30;

// The generator k steps ahead is a_k * state + c_k, so four draws in a row
// come from one state without waiting on each other.
struct Jump {
  std::uint32_t a;
  std::uint32_t c;
};
constexpr Jump kStep1{214013u, 2531011u};
constexpr Jump after(Jump j) { return {j.a * kStep1.a, j.c * kStep1.a + kStep1.c}; }
constexpr Jump kStep2 = after(kStep1);
constexpr Jump kStep3 = after(kStep2);
constexpr Jump kStep4 = after(kStep3);

inline int drawOf(std::uint32_t state) { return int((state >> 16) & 0x7FFF); }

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
  const std::int64_t wide = n != 0 ? std::int64_t(32767 / n) * s : 0;
  // Draws are 0 to 32767, so a narrower threshold compares the same.
  const int threshold = int(std::clamp<std::int64_t>(wide, -1, 32768));
  std::uint32_t state = engineRandomState();
  for (int y = 0; y < p.height; ++y) {
    DWORD* rowA = p.rowA(y);
    const DWORD* rowB = p.rowB(y);
    int x = 0;
    for (; x + 4 <= p.width; x += 4) {
      const std::uint32_t s1 = kStep1.a * state + kStep1.c;
      const std::uint32_t s2 = kStep2.a * state + kStep2.c;
      const std::uint32_t s3 = kStep3.a * state + kStep3.c;
      state = kStep4.a * state + kStep4.c;
      rowA[x] = drawOf(s1) >= threshold ? rowB[x] : rowA[x];
      rowA[x + 1] = drawOf(s2) >= threshold ? rowB[x + 1] : rowA[x + 1];
      rowA[x + 2] = drawOf(s3) >= threshold ? rowB[x + 2] : rowA[x + 2];
      rowA[x + 3] = drawOf(state) >= threshold ? rowB[x + 3] : rowA[x + 3];
    }
    for (; x < p.width; ++x) {
      if (nextEngineRandom(state) >= threshold) rowA[x] = rowB[x];
    }
  }
  engineRandomState() = state;
}
