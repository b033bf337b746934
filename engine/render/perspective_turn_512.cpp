// The turn's kernels sixteen lanes at a time, for processors with 512-bit
// vectors.

#if defined(__x86_64__) || defined(__i386__)

#include "engine/render/turn_wide.h"

namespace turn {

namespace {

// The second pass of sampleEight (turn_wide.h) sixteen lanes at a time: each
// lane does the same operations.

TAV_TARGET_512 inline __m512 channelsAt(__m512i p, int shift) {
  // Offsets 0, 4, 8 and 12 step to the four 32-bit pixels of each 128-bit lane, where
  // _mm512_shuffle_epi8 works, so they repeat four times. shift / 8 moves the pick to the
  // channel's byte.
  const __m512i pick =
      _mm512_add_epi32(_mm512_set1_epi32(int(0x80808000u) + shift / 8),
                       _mm512_setr_epi32(0, 4, 8, 12, 0, 4, 8, 12, 0, 4, 8, 12, 0, 4, 8, 12));
  return _mm512_maskz_cvtepi32_ps(kAllLanes, _mm512_shuffle_epi8(p, pick));
}

TAV_TARGET_512 inline __m512i mixChannel(__m512i p00, __m512i p10, __m512i p01, __m512i p11,
                                         __m512 fu, __m512 fu1, __m512 fv, __m512 fv1, int shift) {
  // lower blends B's second row (p01, p11) across u, and upper blends the first row (p00, p10).
  // The right pixel takes fu and the left pixel takes fu1.
  const __m512 lower = _mm512_add_ps(_mm512_mul_ps(channelsAt(p11, shift), fu),
                                     _mm512_mul_ps(channelsAt(p01, shift), fu1));
  const __m512 upper = _mm512_add_ps(_mm512_mul_ps(channelsAt(p10, shift), fu),
                                     _mm512_mul_ps(channelsAt(p00, shift), fu1));
  // The second row takes fv and the first row fv1. For example, fu 0.25 and fv 0 give 0.75·p00 +
  // 0.25·p10.
  const __m512 value = _mm512_add_ps(_mm512_mul_ps(lower, fv), _mm512_mul_ps(upper, fv1));
  // Truncation turns the blend back into an integer, and the shift puts it back at the channel's
  // bits so the three calls can be ORed.
  return _mm512_maskz_slli_epi32(kAllLanes, _mm512_maskz_cvttps_epi32(kAllLanes, value),
                                 unsigned(shift));
}

TAV_TARGET_512 inline __m512i bothHalves(__m256i low, __m256i high) {
  const __m512i lowHalf = _mm512_castsi256_si512(low);
  // low stays in lanes 0-7 and high fills lanes 8-15, so block slot j + i lands in lane i.
  return _mm512_mask_inserti64x4(lowHalf, __mmask8(0xFF), lowHalf, high, 1);
}

TAV_TARGET_512 inline void sampleSixteen(const WideRow& r, DWORD* at, const Block& k, int j) {
  const __m512i inside = _mm512_load_si512(k.inside + j);
  // A lane writes only if its inside word is non-zero. Both planners store zero for lanes outside.
  const __mmask16 write = _mm512_test_epi32_mask(inside, inside);
  // A group with every lane outside reads nothing from B.
  if (!write) return;
  __m256i low0[2], high0[2], low1[2], high1[2];
  for (int half = 0; half < 2; ++half) {
    // For each half of eight lanes, pairs are loaded from B at start and one strideB further on,
    // which is the row below, giving the four neighbours.
    loadPairs(r.pic->b, k.start + j + 8 * half, low0[half], high0[half]);
    loadPairs(r.pic->b + r.pic->strideB, k.start + j + 8 * half, low1[half], high1[half]);
  }
  const __m512i first0 = bothHalves(low0[0], low0[1]), second0 = bothHalves(high0[0], high0[1]);
  const __m512i first1 = bothHalves(low1[0], low1[1]), second1 = bothHalves(high1[0], high1[1]);
  const bool mirrored = r.win->mirrored;
  // In a mirrored window, start was moved one pixel back (pairStart -1), so the pair's first pixel
  // is column iu + 1 and the pair's roles swap.
  const __m512i p00 = mirrored ? second0 : first0, p10 = mirrored ? first0 : second0;
  const __m512i p01 = mirrored ? second1 : first1, p11 = mirrored ? first1 : second1;
  const __m512 fu = _mm512_load_ps(k.fu + j), fu1 = _mm512_load_ps(k.fu1 + j);
  const __m512 fv = _mm512_load_ps(k.fv + j);
  const __m512 fv1 = _mm512_sub_ps(_mm512_set1_ps(1.0f), fv);
  // Only the channels at bits 16, 8 and 0 are blended, each separately, and then ORed together.
  const __m512i colour =
      _mm512_or_si512(_mm512_or_si512(mixChannel(p00, p10, p01, p11, fu, fu1, fv, fv1, 16),
                                      mixChannel(p00, p10, p01, p11, fu, fu1, fv, fv1, 8)),
                      mixChannel(p00, p10, p01, p11, fu, fu1, fv, fv1, 0));
  // Lanes outside keep A's pixel, as the scalar loop does when it skips them.
  _mm512_mask_storeu_epi32(at, write, colour);
}

}  // namespace

// The second pass over groups [x, blockEnd) of a block that starts at pixel x.
TAV_TARGET_512 void sampleBlockBy16(const WideRow& r, DWORD* rowA, const Block& k, int x,
                                    int blockEnd) {
  int g = x;
  for (; blockEnd - g >= 16; g += 16) sampleSixteen(r, rowA + g, k, g - x);
  // A last group of fewer than sixteen pixels goes to the eight-lane sampler.
  if (g < blockEnd) sampleEight(r, rowA + g, k, g - x);
}

// The first pass of planColumnsEight sixteen lanes at a time, for `rows` rows
// of `columns` columns from x (A's pixels from `at`), each lane with the same
// operations.
TAV_TARGET_512 void planStripBy16(const WideRow& r, const TurnPass& pass, const TurnColumns& c,
                                  int x, int y0, int rows, int columns, const DWORD* at, Block& k,
                                  std::ptrdiff_t aAhead, std::ptrdiff_t bAhead) {
  const TurnWindow& win = *r.win;
  const __m512 o8 = _mm512_set1_ps(pass.mapping[8]), one = _mm512_set1_ps(1.0f);
  const __m512 far = _mm512_set1_ps(kFar);
  // Clearing the sign bit gives |v|, which is tested against kFar as std::fabs is in
  // turnColumnsPlain.
  const __m512i magnitude = _mm512_set1_epi32(0x7FFFFFFF);
  const __m512i vLo = _mm512_set1_epi32(win.vLo), vHi = _mm512_set1_epi32(win.vHi);
  const __m512i firstRow = _mm512_set1_epi32(win.row), stride = _mm512_set1_epi32(r.pic->strideB);
  // Mirrored pairs start one pixel to the left (see sampleSixteen).
  const __m512i pairStart = _mm512_set1_epi32(win.mirrored ? -1 : 0);
  // Lane 0 of WideRow's 256-bit key colour is spread over all sixteen lanes.
  const __m512i keyColour = _mm512_set1_epi32(int(_mm256_extract_epi32(r.keyColour, 0)));
  for (int row = 0; row < rows; ++row, at += r.pic->strideA) {
    const __m512 vY = _mm512_set1_ps(pass.mapping[7] * (y0 + row + pass.yOrigin));
    // A's rows are hinted aAhead pixels on, which is kAhead rows down, once per sixteen pixels.
    for (int i = 0; i < columns; i += 16) prefetchAt(at, i + aAhead);
    for (int i = 0; i < columns; i += 16) {
      const std::size_t column = std::size_t(x + i);
      const int j = row * columns + i;
      const __m512i uInside = _mm512_loadu_si512(c.uInside.data() + column);
      const __m512 v =
          _mm512_div_ps(_mm512_add_ps(_mm512_add_ps(_mm512_loadu_ps(c.vX.data() + column), vY), o8),
                        _mm512_loadu_ps(c.w.data() + column));
      // iv is v truncated when v > 0, and v - 1 truncated otherwise. So 2.5 gives 2, -0.5 gives
      // -1, and 0 gives -1. A NaN v fails the kFar test below, so its iv is never used.
      const __mmask16 positive = _mm512_cmp_ps_mask(v, _mm512_setzero_ps(), _CMP_GT_OQ);
      const __m512i iv = _mm512_maskz_cvttps_epi32(
          kAllLanes, _mm512_mask_blend_ps(positive, _mm512_sub_ps(v, one), v));
      const __m512 size = _mm512_castsi512_ps(_mm512_and_si512(_mm512_castps_si512(v), magnitude));
      // Each masked compare tests only the lanes still inside, so inside narrows with every rule:
      // uInside from the table, then vLo < iv < vHi, then |v| < kFar.
      __mmask16 inside = _mm512_test_epi32_mask(uInside, uInside);
      inside = _mm512_mask_cmpgt_epi32_mask(inside, iv, vLo);
      inside = _mm512_mask_cmpgt_epi32_mask(inside, vHi, iv);
      inside = _mm512_mask_cmp_ps_mask(inside, size, far, _CMP_LT_OQ);
      // A's pixels are loaded only under inside, so columns past the area, whose uInside is clear,
      // are not read. Lanes holding the key colour then drop out.
      if (r.keyed)
        inside = _mm512_mask_cmpneq_epi32_mask(inside, _mm512_maskz_loadu_epi32(inside, at + i),
                                               keyColour);
      // B's offset of the pair's upper pixel is (iv + window row) strides down, plus the column
      // from the table.
      const __m512i at00 =
          _mm512_add_epi32(_mm512_mullo_epi32(_mm512_add_epi32(iv, firstRow), stride),
                           _mm512_loadu_si512(c.c0.data() + column));
      // Lanes outside store start 0 and inside 0.
      const __m512i start = _mm512_maskz_add_epi32(inside, at00, pairStart);
      _mm512_store_si512(k.start + j, start);
      _mm512_store_si512(k.inside + j, _mm512_maskz_set1_epi32(inside, -1));
      _mm512_store_ps(k.fu + j, _mm512_loadu_ps(c.fu.data() + column));
      _mm512_store_ps(k.fu1 + j, _mm512_loadu_ps(c.fu1.data() + column));
      _mm512_store_ps(k.fv + j, _mm512_sub_ps(v, _mm512_maskz_cvtepi32_ps(kAllLanes, iv)));
      // Each half of eight lanes gets one prefetch, at the start of its first lane (lane 0 or lane
      // 8) plus bAhead, a rough guess of B's rows several screen rows on.
      if (inside & 0x00FF) prefetchAt(r.pic->b, bAhead + _mm512_cvtsi512_si32(start));
      if (inside & 0xFF00)
        prefetchAt(r.pic->b,
                   bAhead + _mm_cvtsi128_si32(_mm512_maskz_extracti32x4_epi32(0xF, start, 2)));
    }
  }
}

// The second pass for `rows` rows of `columns` columns (a multiple of 16) from
// `at`, sixteen lanes at a time.
TAV_TARGET_512 void sampleStripBy16(const WideRow& r, DWORD* at, const Block& k, int rows,
                                    int columns) {
  // rows and columns must match the planStripBy16 call, because row * columns + i indexes the same
  // Block slots.
  for (int row = 0; row < rows; ++row, at += r.pic->strideA)
    for (int i = 0; i < columns; i += 16) sampleSixteen(r, at + i, k, row * columns + i);
}

}  // namespace turn

#endif
