// A turn's screen row, pixel by pixel and, where the processor has wide
// vectors, eight pixels at a time. Every lane does the scalar float
// operations in the same order, so both give the same pixels.

#include "engine/render/perspective_turn.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define TAV_TURN_WIDE 1
#endif

#include "engine/render/transition_common.h"
#include "platform/cpu_features.h"

namespace {

// Far or undefined points (edge-on, behind the eye) are outside any window.
constexpr float kFar = 1e9f;

// The row's share of the mapping: the Y products are the same for the whole
// row; the sums keep their order.
struct RowTerms {
  const float* o;
  float wY, uY, vY;
  explicit RowTerms(const TurnRow& row)
      : o(row.mapping),
        wY(row.mapping[1] * row.Y),
        uY(row.mapping[4] * row.Y),
        vY(row.mapping[7] * row.Y) {}
};

// Integer part toward minus one for non-positive values, as the sampling
// wants: trunc(u) when u > 0, else trunc(u - 1).
inline int floorish(float u) { return u > 0 ? int(u) : int(u - 1); }

inline float channelOf(DWORD p, int shift) { return float((p >> shift) & 0xFF); }

inline DWORD bilinear(DWORD p00, DWORD p10, DWORD p01, DWORD p11, float fu, float fv) {
  auto mix = [&](int shift) {
    const float value = (channelOf(p11, shift) * fu + channelOf(p01, shift) * (1 - fu)) * fv +
                        (channelOf(p10, shift) * fu + channelOf(p00, shift) * (1 - fu)) * (1 - fv);
    return int(std::clamp(value, 0.0f, 255.0f));
  };
  return tran::pack(mix(16), mix(8), mix(0));
}

void turnPixel(const EffectPictures& pic, const RowTerms& t, const TurnWindow& win, int X,
               DWORD& pixel) {
  const float* o = t.o;
  const float w = o[0] * X + t.wY + o[2];
  const float u = (o[3] * X + t.uY + o[5]) / w;
  const float v = (o[6] * X + t.vY + o[8]) / w;
  if (!(std::fabs(u) < kFar) || !(std::fabs(v) < kFar)) return;
  const int iu = floorish(u), iv = floorish(v);
  if (!(win.uLo < iu && iu < win.uHi && win.vLo < iv && iv < win.vHi)) return;
  const int c0 = win.mirrored ? win.column - iu : iu + win.column;
  const int c1 = win.mirrored ? win.column - iu - 1 : iu + 1 + win.column;
  const DWORD* row0 = pic.rowB(iv + win.row);
  const DWORD* row1 = pic.rowB(iv + 1 + win.row);
  pixel = bilinear(row0[c0], row0[c1], row1[c0], row1[c1], u - iu, v - iv);
}

#if defined(TAV_TURN_WIDE)

// B's pixels are gathered with 32-bit offsets from its first row.
bool gatherReachesAllOfB(const EffectPictures& pic) {
  return std::int64_t(pic.height) * pic.strideB <= INT32_MAX;
}

__attribute__((target("avx2"))) inline __m256 channelsAt(__m256i p, int shift) {
  return _mm256_cvtepi32_ps(
      _mm256_and_si256(_mm256_srli_epi32(p, shift), _mm256_set1_epi32(0xFF)));
}

// The bilinear mix of one channel for eight points.
__attribute__((target("avx2"))) inline __m256i mixChannel(__m256i p00, __m256i p10, __m256i p01,
                                                          __m256i p11, __m256 fu, __m256 fv,
                                                          int shift) {
  const __m256 one = _mm256_set1_ps(1.0f);
  const __m256 fu1 = _mm256_sub_ps(one, fu), fv1 = _mm256_sub_ps(one, fv);
  const __m256 lower = _mm256_add_ps(_mm256_mul_ps(channelsAt(p11, shift), fu),
                                     _mm256_mul_ps(channelsAt(p01, shift), fu1));
  const __m256 upper = _mm256_add_ps(_mm256_mul_ps(channelsAt(p10, shift), fu),
                                     _mm256_mul_ps(channelsAt(p00, shift), fu1));
  __m256 value = _mm256_add_ps(_mm256_mul_ps(lower, fv), _mm256_mul_ps(upper, fv1));
  value = _mm256_min_ps(_mm256_max_ps(value, _mm256_setzero_ps()), _mm256_set1_ps(255.0f));
  return _mm256_slli_epi32(_mm256_cvttps_epi32(value), shift);
}

__attribute__((target("avx2"))) inline __m256i floorish8(__m256 u) {
  const __m256 positive = _mm256_cmp_ps(u, _mm256_setzero_ps(), _CMP_GT_OQ);
  return _mm256_cvttps_epi32(
      _mm256_blendv_ps(_mm256_sub_ps(u, _mm256_set1_ps(1.0f)), u, positive));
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

// Pixels [x, end) eight at a time; returns where the plain loop goes on.
__attribute__((target("avx2"))) int turnRowWide(const EffectPictures& pic, const RowTerms& t,
                                                const TurnRow& row, DWORD* rowA, int x, int end,
                                                const DWORD* key) {
  const TurnWindow& win = *row.window;
  const float* o = t.o;
  const __m256 o0 = _mm256_set1_ps(o[0]), o2 = _mm256_set1_ps(o[2]);
  const __m256 o3 = _mm256_set1_ps(o[3]), o5 = _mm256_set1_ps(o[5]);
  const __m256 o6 = _mm256_set1_ps(o[6]), o8 = _mm256_set1_ps(o[8]);
  const __m256 wY = _mm256_set1_ps(t.wY), uY = _mm256_set1_ps(t.uY), vY = _mm256_set1_ps(t.vY);
  const __m256i laneX =
      _mm256_mullo_epi32(_mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7), _mm256_set1_epi32(row.xStep));
  const __m256i column = _mm256_set1_epi32(win.column), firstRow = _mm256_set1_epi32(win.row);
  const __m256i stride = _mm256_set1_epi32(pic.strideB);
  const __m256i nextColumn = _mm256_set1_epi32(win.mirrored ? -1 : 1);
  const __m256i keyColour = _mm256_set1_epi32(key ? int(*key) : 0);
  const int* b = reinterpret_cast<const int*>(pic.b);

  for (; x + 8 <= end; x += 8) {
    const __m256 X = _mm256_cvtepi32_ps(
        _mm256_add_epi32(_mm256_set1_epi32(row.xBase + row.xStep * x), laneX));
    const __m256 w = _mm256_add_ps(_mm256_add_ps(_mm256_mul_ps(o0, X), wY), o2);
    const __m256 u = _mm256_div_ps(_mm256_add_ps(_mm256_add_ps(_mm256_mul_ps(o3, X), uY), o5), w);
    const __m256 v = _mm256_div_ps(_mm256_add_ps(_mm256_add_ps(_mm256_mul_ps(o6, X), vY), o8), w);
    const __m256i iu = floorish8(u), iv = floorish8(v);
    __m256i inside = _mm256_and_si256(between(iu, win.uLo, win.uHi), between(iv, win.vLo, win.vHi));
    inside = _mm256_and_si256(inside, _mm256_castps_si256(_mm256_and_ps(near8(u), near8(v))));
    DWORD* at = rowA + x;
    const __m256i pixelsA = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at));
    if (key) inside = _mm256_andnot_si256(_mm256_cmpeq_epi32(pixelsA, keyColour), inside);
    if (_mm256_testz_si256(inside, inside)) continue;

    const __m256i c0 = win.mirrored ? _mm256_sub_epi32(column, iu) : _mm256_add_epi32(iu, column);
    const __m256i at00 =
        _mm256_add_epi32(_mm256_mullo_epi32(_mm256_add_epi32(iv, firstRow), stride), c0);
    const __m256i at01 = _mm256_add_epi32(at00, stride);
    const __m256i none = _mm256_setzero_si256();
    const __m256i p00 = _mm256_mask_i32gather_epi32(none, b, at00, inside, 4);
    const __m256i p10 =
        _mm256_mask_i32gather_epi32(none, b, _mm256_add_epi32(at00, nextColumn), inside, 4);
    const __m256i p01 = _mm256_mask_i32gather_epi32(none, b, at01, inside, 4);
    const __m256i p11 =
        _mm256_mask_i32gather_epi32(none, b, _mm256_add_epi32(at01, nextColumn), inside, 4);
    const __m256 fu = _mm256_sub_ps(u, _mm256_cvtepi32_ps(iu));
    const __m256 fv = _mm256_sub_ps(v, _mm256_cvtepi32_ps(iv));
    const __m256i colour =
        _mm256_or_si256(_mm256_or_si256(mixChannel(p00, p10, p01, p11, fu, fv, 16),
                                        mixChannel(p00, p10, p01, p11, fu, fv, 8)),
                        mixChannel(p00, p10, p01, p11, fu, fv, 0));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(at), _mm256_blendv_epi8(pixelsA, colour, inside));
  }
  return x;
}

#endif

}  // namespace

void turnRow(const EffectPictures& pic, const TurnRow& row, DWORD* rowA, int begin, int end,
             const DWORD* key) {
  const RowTerms terms(row);
  int x = begin;
#if defined(TAV_TURN_WIDE)
  if (platform::hasWideVectors() && gatherReachesAllOfB(pic)) x = turnRowWide(pic, terms, row, rowA, x, end, key);
#endif
  for (; x < end; ++x) {
    if (tran::isKeyed(rowA[x], key)) continue;
    turnPixel(pic, terms, *row.window, row.xBase + row.xStep * x, rowA[x]);
  }
}
