// The two effects that show B's own pixels: BlindBits (bands of rows) and
// DissolveBits (random pixels).

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

#include "engine/render/effect_area.h"
#include "engine/render/engine_random.h"
#include "engine/render/tavengine.h"
#include "platform/cpu_features.h"

namespace {

constexpr int kBlindBand = 30;

// The generator k steps ahead is a_k * state + c_k. Eight lanes, each eight
// steps apart from the next block's, draw eight pixels' values at once; the
// sequence is the one-by-one sequence exactly.
struct Jump {
  std::uint32_t a;
  std::uint32_t c;
};
constexpr Jump kStep1{214013u, 2531011u};
constexpr Jump after(Jump j) { return {j.a * kStep1.a, j.c * kStep1.a + kStep1.c}; }
constexpr int kLanes = 8;
constexpr std::array<Jump, kLanes + 1> jumps() {
  std::array<Jump, kLanes + 1> table{};
  table[0] = {1u, 0u};
  for (int k = 1; k <= kLanes; ++k) table[k] = after(table[k - 1]);
  return table;
}
constexpr std::array<Jump, kLanes + 1> kJumps = jumps();

inline int drawOf(std::uint32_t state) { return int((state >> 16) & 0x7FFF); }

// One row: each pixel draws a value and takes B's pixel when it reaches the
// threshold. Returns the generator's state after the row.
// Built twice: with wide vectors where the processor has them, and plain.
// Chosen by hand, not by target clones, which need the loader's indirect
// functions that Windows programs lack.
__attribute__((always_inline)) inline std::uint32_t dissolveRowBody(DWORD* __restrict rowA,
                                                                    const DWORD* __restrict rowB,
                                                                    int width, int threshold,
                                                                    std::uint32_t state) {
  int x = 0;
  if (width >= kLanes) {
    // lane[i] is the state i steps on from the block's start.
    std::uint32_t lane[kLanes];
    for (int i = 0; i < kLanes; ++i) lane[i] = kJumps[i].a * state + kJumps[i].c;
    for (; x + kLanes <= width; x += kLanes) {
      for (int i = 0; i < kLanes; ++i) {
        const int draw = drawOf(kStep1.a * lane[i] + kStep1.c);
        // Branch-free so the lanes run as one vector.
        const DWORD takeB = DWORD(0) - DWORD(draw >= threshold);
        rowA[x + i] = (rowB[x + i] & takeB) | (rowA[x + i] & ~takeB);
        lane[i] = kJumps[kLanes].a * lane[i] + kJumps[kLanes].c;
      }
    }
    state = lane[0];
  }
  for (; x < width; ++x) {
    if (nextEngineRandom(state) >= threshold) rowA[x] = rowB[x];
  }
  return state;
}

__attribute__((target("avx2"))) std::uint32_t dissolveRowWide(DWORD* __restrict rowA,
                                                              const DWORD* __restrict rowB,
                                                              int width, int threshold,
                                                              std::uint32_t state) {
  return dissolveRowBody(rowA, rowB, width, threshold, state);
}

std::uint32_t dissolveRowPlain(DWORD* __restrict rowA, const DWORD* __restrict rowB, int width,
                               int threshold, std::uint32_t state) {
  return dissolveRowBody(rowA, rowB, width, threshold, state);
}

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
  const auto dissolveRow = platform::hasWideVectors() ? dissolveRowWide : dissolveRowPlain;
  for (int y = 0; y < p.height; ++y)
    state = dissolveRow(p.rowA(y), p.rowB(y), p.width, threshold, state);
  engineRandomState() = state;
}
