#pragma once
// The eight-lane (256-bit) helpers of the turn's kernels, which the
// sixteen-lane (512-bit) ones build on, and the entry points of both widths.
// x86 only.

#include <immintrin.h>

#include <cstddef>
#include <cstdint>

#include "engine/render/turn_pixels.h"
#include "engine/render/vector_512.h"

namespace turn {

// B's pixels are read with 32-bit offsets from its first row.
inline bool offsetsReachAllOfB(const EffectPictures& pic) {
  return std::int64_t(pic.height) * pic.strideB <= INT32_MAX;
}

// Four pairs in one vector, the first two in the low half.
__attribute__((target("avx2"))) inline __m256 fourPairs(const DWORD* b, const int* e, int i, int j,
                                                        int k, int l) {
  auto pairs = [b, e](int first, int second) {
    const __m128d low =
        _mm_castsi128_pd(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(b + e[first])));
    return _mm_castpd_si128(_mm_loadh_pd(low, reinterpret_cast<const double*>(b + e[second])));
  };
  return _mm256_castsi256_ps(
      _mm256_inserti128_si256(_mm256_castsi128_si256(pairs(i, j)), pairs(k, l), 1));
}

// The pixel pairs (b[e], b[e + 1]) at eight offsets e, split into the first
// pixels and the second ones. Plain loads: the hardware gather is several
// times slower here. Lanes go in as 0, 1, 4, 5 and 2, 3, 6, 7, so that one
// shuffle per half puts them back in order.
__attribute__((target("avx2"))) inline void loadPairs(const DWORD* b, const int* e, __m256i& first,
                                                      __m256i& second) {
  const __m256 lanes0145 = fourPairs(b, e, 0, 1, 4, 5), lanes2367 = fourPairs(b, e, 2, 3, 6, 7);
  first = _mm256_castps_si256(_mm256_shuffle_ps(lanes0145, lanes2367, _MM_SHUFFLE(2, 0, 2, 0)));
  second = _mm256_castps_si256(_mm256_shuffle_ps(lanes0145, lanes2367, _MM_SHUFFLE(3, 1, 3, 1)));
}

// Channel bytes picked into whole lanes with one shuffle.
__attribute__((target("avx2"))) inline __m256 channelsAt(__m256i p, int shift) {
  const __m256i pick = _mm256_add_epi32(_mm256_set1_epi32(int(0x80808000u) + shift / 8),
                                        _mm256_setr_epi32(0, 4, 8, 12, 0, 4, 8, 12));
  return _mm256_cvtepi32_ps(_mm256_shuffle_epi8(p, pick));
}

// The bilinear mix of one channel for eight points; fu1 = 1 - fu, fv1 = 1 - fv.
// The rule's clamp to [0, 255] changes nothing here: the weights lie in [0, 1]
// and each pair sums to at most 1 + 2^-25, so a mix of bytes stays in [0, 256)
// and truncates to the same byte.
__attribute__((target("avx2"))) inline __m256i mixChannel(__m256i p00, __m256i p10, __m256i p01,
                                                          __m256i p11, __m256 fu, __m256 fu1,
                                                          __m256 fv, __m256 fv1, int shift) {
  const __m256 lower = _mm256_add_ps(_mm256_mul_ps(channelsAt(p11, shift), fu),
                                     _mm256_mul_ps(channelsAt(p01, shift), fu1));
  const __m256 upper = _mm256_add_ps(_mm256_mul_ps(channelsAt(p10, shift), fu),
                                     _mm256_mul_ps(channelsAt(p00, shift), fu1));
  const __m256 value = _mm256_add_ps(_mm256_mul_ps(lower, fv), _mm256_mul_ps(upper, fv1));
  return _mm256_slli_epi32(_mm256_cvttps_epi32(value), shift);
}

__attribute__((target("avx2"))) inline __m256i floorish8(__m256 u) {
  const __m256 positive = _mm256_cmp_ps(u, _mm256_setzero_ps(), _CMP_GT_OQ);
  return _mm256_cvttps_epi32(_mm256_blendv_ps(_mm256_sub_ps(u, _mm256_set1_ps(1.0f)), u, positive));
}

__attribute__((target("avx2"))) inline __m256 near8(__m256 u) {
  const __m256 magnitude = _mm256_and_ps(u, _mm256_castsi256_ps(_mm256_set1_epi32(0x7FFFFFFF)));
  return _mm256_cmp_ps(magnitude, _mm256_set1_ps(kFar), _CMP_LT_OQ);
}

// lo < value < hi in every lane where it holds.
__attribute__((target("avx2"))) inline __m256i between(__m256i value, int lo, int hi) {
  return _mm256_and_si256(_mm256_cmpgt_epi32(value, _mm256_set1_epi32(lo)),
                          _mm256_cmpgt_epi32(_mm256_set1_epi32(hi), value));
}

// What the eight-pixel loops keep for the whole row.
struct WideRow {
  const EffectPictures* pic;
  const TurnWindow* win;
  __m256i column, firstRow, stride, pairStart, keyColour;
  bool keyed;

  __attribute__((target("avx2")))
  WideRow(const EffectPictures& p, const TurnWindow& w, const DWORD* key)
      : pic(&p),
        win(&w),
        column(_mm256_set1_epi32(w.column)),
        firstRow(_mm256_set1_epi32(w.row)),
        stride(_mm256_set1_epi32(p.strideB)),
        pairStart(_mm256_set1_epi32(w.mirrored ? -1 : 0)),
        keyColour(_mm256_set1_epi32(key ? int(*key) : 0)),
        keyed(key != nullptr) {}
};

// Up to kBlock pixels are done in two passes: the first finds where each lane
// reads B and with which weights and asks for B's lines early, the second
// reads and mixes, so the loads do not wait for the division of their own
// group.
constexpr int kBlock = 512;

struct Block {
  alignas(64) int start[kBlock], inside[kBlock];
  alignas(64) float fu[kBlock], fu1[kBlock], fv[kBlock];
};

// Asks for the lines of B that the group's first and last lanes read (the
// lanes between read close to them).
__attribute__((target("avx2"))) inline void fetchEarly(const WideRow& r, __m256i start) {
  const char* b = reinterpret_cast<const char*>(r.pic->b);
  const std::ptrdiff_t rowBytes = std::ptrdiff_t(r.pic->strideB) * sizeof(DWORD);
  for (int lane : {_mm256_extract_epi32(start, 0), _mm256_extract_epi32(start, 7)}) {
    const char* at = b + std::ptrdiff_t(lane) * std::ptrdiff_t(sizeof(DWORD));
    _mm_prefetch(at, _MM_HINT_T0);
    _mm_prefetch(at + rowBytes, _MM_HINT_T0);
  }
}

// The first pass for the group of eight pixels at `at`, index j of the block.
// Each lane reads its two columns as one pair from the lower one (c0, or c0 -
// 1 mirrored), in its row and the next one; lanes outside, or keyed, read B's
// first pixels of rows 0 and 1 instead (a group with a lane inside has both).
__attribute__((target("avx2"))) inline void planEight(const WideRow& r, const DWORD* at, Block& k,
                                                      int j, __m256i inside, __m256i c0, __m256i iv,
                                                      __m256 fu, __m256 fu1, __m256 v) {
  if (r.keyed) {
    const __m256i pixelsA = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at));
    inside = _mm256_andnot_si256(_mm256_cmpeq_epi32(pixelsA, r.keyColour), inside);
  }
  const __m256i at00 =
      _mm256_add_epi32(_mm256_mullo_epi32(_mm256_add_epi32(iv, r.firstRow), r.stride), c0);
  const __m256i start = _mm256_and_si256(inside, _mm256_add_epi32(at00, r.pairStart));
  _mm256_store_si256(reinterpret_cast<__m256i*>(k.start + j), start);
  fetchEarly(r, start);
  _mm256_store_si256(reinterpret_cast<__m256i*>(k.inside + j), inside);
  _mm256_store_ps(k.fu + j, fu);
  _mm256_store_ps(k.fu1 + j, fu1);
  _mm256_store_ps(k.fv + j, _mm256_sub_ps(v, _mm256_cvtepi32_ps(iv)));
}

// B's four samples around each lane at the pair offsets e, mixed.
__attribute__((target("avx2"))) inline __m256i mixedEight(const WideRow& r, const int* e, __m256 fu,
                                                          __m256 fu1, __m256 fv) {
  __m256i low0, high0, low1, high1;
  loadPairs(r.pic->b, e, low0, high0);
  loadPairs(r.pic->b + r.pic->strideB, e, low1, high1);
  const bool mirrored = r.win->mirrored;
  const __m256i p00 = mirrored ? high0 : low0, p10 = mirrored ? low0 : high0;
  const __m256i p01 = mirrored ? high1 : low1, p11 = mirrored ? low1 : high1;
  const __m256 fv1 = _mm256_sub_ps(_mm256_set1_ps(1.0f), fv);
  return _mm256_or_si256(_mm256_or_si256(mixChannel(p00, p10, p01, p11, fu, fu1, fv, fv1, 16),
                                         mixChannel(p00, p10, p01, p11, fu, fu1, fv, fv1, 8)),
                         mixChannel(p00, p10, p01, p11, fu, fu1, fv, fv1, 0));
}

// The second pass: B's four samples around each lane inside, mixed and stored.
__attribute__((target("avx2"))) inline void sampleEight(const WideRow& r, DWORD* at, const Block& k,
                                                        int j, bool whole = true) {
  const __m256i inside = _mm256_load_si256(reinterpret_cast<const __m256i*>(k.inside + j));
  if (_mm256_testz_si256(inside, inside)) return;
  const __m256i colour = mixedEight(r, k.start + j, _mm256_load_ps(k.fu + j),
                                    _mm256_load_ps(k.fu1 + j), _mm256_load_ps(k.fv + j));
  if (!whole) return _mm256_maskstore_epi32(reinterpret_cast<int*>(at), inside, colour);
  const __m256i pixelsA = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at));
  _mm256_storeu_si256(reinterpret_cast<__m256i*>(at), _mm256_blendv_epi8(pixelsA, colour, inside));
}

// Turns about the vertical axis walk the area in strips of kStripColumns
// columns, each strip from top to bottom in chunks of kStripRows rows that are
// planned, then sampled. Going down a strip the lanes read B down its columns,
// so B's lines serve the next rows too. A row lies thousands of bytes below the
// last, which the processor's own prefetching does not follow: the lines of A
// and B that the row kAhead rows down reads are asked for early.
constexpr int kStripColumns = 128;
constexpr int kStripRows = kBlock / kStripColumns;
constexpr int kAhead = 16;

// Asks for the line `pixels` pixels from p. The address may lie outside the
// picture (a prefetch never faults), so it is worked out as a number.
inline void prefetchAt(const DWORD* p, std::ptrdiff_t pixels) {
  const std::uintptr_t at =
      reinterpret_cast<std::uintptr_t>(p) + std::uintptr_t(pixels) * sizeof(DWORD);
  _mm_prefetch(reinterpret_cast<const char*>(at), _MM_HINT_T0);
}

// Sixteen lanes at a time (perspective_turn_512.cpp), each lane as above.
TAV_TARGET_512 void sampleBlockBy16(const WideRow& r, DWORD* rowA, const Block& k, int x,
                                    int blockEnd);
TAV_TARGET_512 void planStripBy16(const WideRow& r, const TurnPass& pass, const TurnColumns& c,
                                  int x, int y0, int rows, int columns, const DWORD* at, Block& k,
                                  std::ptrdiff_t aAhead, std::ptrdiff_t bAhead);
TAV_TARGET_512 void sampleStripBy16(const WideRow& r, DWORD* at, const Block& k, int rows,
                                    int columns);

// Eight lanes at a time (perspective_turn_256.cpp), sixteen where the
// processor has 512-bit vectors; each returns where the plain loop goes on.
__attribute__((target("avx2"))) int turnRowWide(const EffectPictures& pic, const RowTerms& t,
                                                const TurnRow& row, DWORD* rowA, int x, int end,
                                                const DWORD* key);
__attribute__((target("avx2"))) int turnSteadyRowWide(const EffectPictures& pic, const RowTerms& t,
                                                      const TurnRow& row, const SteadyRow& steady,
                                                      DWORD* rowA, int x, int end,
                                                      const DWORD* key);
__attribute__((target("avx2"))) void turnStrips(const EffectPictures& pic, const TurnPass& pass,
                                                const TurnColumns& c, int top, int bottom,
                                                const DWORD* key);

}  // namespace turn
