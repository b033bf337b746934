// A turn's screen rows, pixel by pixel and, where the processor has wide
// vectors, eight or sixteen pixels at a time. Every lane does the scalar float
// operations in the same order, so all give the same pixels.

#include "engine/render/perspective_turn.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>
#if defined(__x86_64__) || defined(__i386__)
#include "engine/render/vector_512.h"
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

// B's column for the point's integer part iu.
inline int columnOf(const TurnWindow& win, int iu) {
  return win.mirrored ? win.column - iu : iu + win.column;
}

// B's bilinear sample at column c0 (and its neighbour towards larger u), row iv.
inline DWORD sampleB(const EffectPictures& pic, const TurnWindow& win, int c0, int iv, float fu,
                     float fv) {
  const int c1 = win.mirrored ? c0 - 1 : c0 + 1;
  const DWORD* row0 = pic.rowB(iv + win.row);
  const DWORD* row1 = pic.rowB(iv + 1 + win.row);
  return bilinear(row0[c0], row0[c1], row1[c0], row1[c1], fu, fv);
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
  pixel = sampleB(pic, win, columnOf(win, iu), iv, u - iu, v - iv);
}

// A row where X's terms of w and v are zeros (o[0] and o[6]; a turn about the
// horizontal axis): w and v are those of any pixel of the row. Adding a zero
// can change a sum only in the sign of a zero result, and that sign changes no
// pixel: u and v are then infinite or undefined (outside), or v = 0 gives iv =
// -1 and fv = 1 either way.
struct SteadyRow {
  float w, v, fv;
  int iv;
  bool crossesWindow;  // false: no pixel of the row takes B

  SteadyRow(const RowTerms& t, const TurnWindow& win, int X)
      : w(t.o[0] * X + t.wY + t.o[2]), v((t.o[6] * X + t.vY + t.o[8]) / w) {
    crossesWindow = std::fabs(v) < kFar;
    iv = crossesWindow ? floorish(v) : 0;
    crossesWindow = crossesWindow && win.vLo < iv && iv < win.vHi;
    fv = v - iv;
  }
};

// What the rows of a pass with the same Y terms of w and u share column by
// column: w, the part of v's numerator from X, and everything that follows
// from u, each with the operations of a single pixel in the same order. The
// tables run kPadding columns past the area with uInside clear, so a group of
// lanes may start anywhere before the end.
struct TurnColumns {
  static constexpr int kPadding = 16;
  std::vector<float> w, vX, fu, fu1;
  std::vector<int> c0, uInside;  // uInside: -1 where u falls within the window
  int first = 0, end = 0;        // the columns with uInside set lie in [first, end)

  void make(const TurnPass& pass, float wY, float uY, int width) {
    const float* o = pass.mapping;
    const TurnWindow& win = *pass.window;
    const std::size_t size = std::size_t(width) + kPadding;
    w.assign(size, 1.0f);
    vX = fu = fu1 = w;
    c0.assign(size, 0);
    uInside = c0;
    first = width;
    end = 0;
    for (int x = 0; x < width; ++x) {
      const int X = pass.xBase + pass.xStep * x;
      w[x] = o[0] * X + wY + o[2];
      const float u = (o[3] * X + uY + o[5]) / w[x];
      vX[x] = o[6] * X;
      if (!(std::fabs(u) < kFar)) continue;
      const int iu = floorish(u);
      if (!(win.uLo < iu && iu < win.uHi)) continue;
      uInside[x] = -1;
      fu[x] = u - iu;
      fu1[x] = 1 - fu[x];
      c0[x] = columnOf(win, iu);
      first = std::min(first, x);
      end = x + 1;
    }
  }
};

#if defined(TAV_TURN_WIDE)

// B's pixels are read with 32-bit offsets from its first row.
bool offsetsReachAllOfB(const EffectPictures& pic) {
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

// The same second pass sixteen lanes at a time where the processor has 512-bit
// vectors: each lane does the same operations as above.

TAV_TARGET_512 inline __m512 channelsAt(__m512i p, int shift) {
  const __m512i pick =
      _mm512_add_epi32(_mm512_set1_epi32(int(0x80808000u) + shift / 8),
                       _mm512_setr_epi32(0, 4, 8, 12, 0, 4, 8, 12, 0, 4, 8, 12, 0, 4, 8, 12));
  return _mm512_maskz_cvtepi32_ps(kAllLanes, _mm512_shuffle_epi8(p, pick));
}

TAV_TARGET_512 inline __m512i mixChannel(__m512i p00, __m512i p10, __m512i p01, __m512i p11,
                                         __m512 fu, __m512 fu1, __m512 fv, __m512 fv1, int shift) {
  const __m512 lower = _mm512_add_ps(_mm512_mul_ps(channelsAt(p11, shift), fu),
                                     _mm512_mul_ps(channelsAt(p01, shift), fu1));
  const __m512 upper = _mm512_add_ps(_mm512_mul_ps(channelsAt(p10, shift), fu),
                                     _mm512_mul_ps(channelsAt(p00, shift), fu1));
  const __m512 value = _mm512_add_ps(_mm512_mul_ps(lower, fv), _mm512_mul_ps(upper, fv1));
  return _mm512_maskz_slli_epi32(kAllLanes, _mm512_maskz_cvttps_epi32(kAllLanes, value),
                                 unsigned(shift));
}

TAV_TARGET_512 inline __m512i bothHalves(__m256i low, __m256i high) {
  const __m512i lowHalf = _mm512_castsi256_si512(low);
  return _mm512_mask_inserti64x4(lowHalf, __mmask8(0xFF), lowHalf, high, 1);
}

TAV_TARGET_512 inline void sampleSixteen(const WideRow& r, DWORD* at, const Block& k, int j) {
  const __m512i inside = _mm512_load_si512(k.inside + j);
  const __mmask16 write = _mm512_test_epi32_mask(inside, inside);
  if (!write) return;
  __m256i low0[2], high0[2], low1[2], high1[2];
  for (int half = 0; half < 2; ++half) {
    loadPairs(r.pic->b, k.start + j + 8 * half, low0[half], high0[half]);
    loadPairs(r.pic->b + r.pic->strideB, k.start + j + 8 * half, low1[half], high1[half]);
  }
  const __m512i first0 = bothHalves(low0[0], low0[1]), second0 = bothHalves(high0[0], high0[1]);
  const __m512i first1 = bothHalves(low1[0], low1[1]), second1 = bothHalves(high1[0], high1[1]);
  const bool mirrored = r.win->mirrored;
  const __m512i p00 = mirrored ? second0 : first0, p10 = mirrored ? first0 : second0;
  const __m512i p01 = mirrored ? second1 : first1, p11 = mirrored ? first1 : second1;
  const __m512 fu = _mm512_load_ps(k.fu + j), fu1 = _mm512_load_ps(k.fu1 + j);
  const __m512 fv = _mm512_load_ps(k.fv + j);
  const __m512 fv1 = _mm512_sub_ps(_mm512_set1_ps(1.0f), fv);
  const __m512i colour =
      _mm512_or_si512(_mm512_or_si512(mixChannel(p00, p10, p01, p11, fu, fu1, fv, fv1, 16),
                                      mixChannel(p00, p10, p01, p11, fu, fu1, fv, fv1, 8)),
                      mixChannel(p00, p10, p01, p11, fu, fu1, fv, fv1, 0));
  _mm512_mask_storeu_epi32(at, write, colour);
}

// The second pass over groups [x, blockEnd) of a block that starts at pixel x.
TAV_TARGET_512 void sampleBlockBy16(const WideRow& r, DWORD* rowA, const Block& k, int x,
                                    int blockEnd) {
  int g = x;
  for (; blockEnd - g >= 16; g += 16) sampleSixteen(r, rowA + g, k, g - x);
  if (g < blockEnd) sampleEight(r, rowA + g, k, g - x);
}

__attribute__((target("avx2"))) void sampleBlock(const WideRow& r, DWORD* rowA, const Block& k,
                                                 int x, int blockEnd) {
  if (platform::has512BitVectors()) return sampleBlockBy16(r, rowA, k, x, blockEnd);
  for (int g = x; g < blockEnd; g += 8) sampleEight(r, rowA + g, k, g - x);
}

// Whole groups of eight from x on, a block at a time: plan(g, j) plans the
// group at pixel g as index j; returns where the plain loop goes on.
template <class Plan>
__attribute__((target("avx2"))) int blocksOfEight(const WideRow& r, DWORD* rowA, int x, int end,
                                                  Plan plan) {
  Block k;
  while (end - x >= 8) {
    const int blockEnd = x + std::min(kBlock, (end - x) / 8 * 8);
    for (int g = x; g < blockEnd; g += 8) plan(g, g - x, k);
    sampleBlock(r, rowA, k, x, blockEnd);
    x = blockEnd;
  }
  return x;
}

// Pixels [x, end) eight at a time; returns where the plain loop goes on.
__attribute__((target("avx2"))) int turnRowWide(const EffectPictures& pic, const RowTerms& t,
                                                const TurnRow& row, DWORD* rowA, int x, int end,
                                                const DWORD* key) {
  const TurnWindow& win = *row.window;
  const WideRow r(pic, win, key);
  const float* o = t.o;
  const __m256 o0 = _mm256_set1_ps(o[0]), o2 = _mm256_set1_ps(o[2]);
  const __m256 o3 = _mm256_set1_ps(o[3]), o5 = _mm256_set1_ps(o[5]);
  const __m256 o6 = _mm256_set1_ps(o[6]), o8 = _mm256_set1_ps(o[8]);
  const __m256 wY = _mm256_set1_ps(t.wY), uY = _mm256_set1_ps(t.uY), vY = _mm256_set1_ps(t.vY);
  const __m256i laneX =
      _mm256_mullo_epi32(_mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7), _mm256_set1_epi32(row.xStep));
  const __m256 one = _mm256_set1_ps(1.0f);
  return blocksOfEight(
      r, rowA, x, end, [&](int g, int j, Block& k) __attribute__((target("avx2"))) {
        const __m256 X = _mm256_cvtepi32_ps(
            _mm256_add_epi32(_mm256_set1_epi32(row.xBase + row.xStep * g), laneX));
        const __m256 w = _mm256_add_ps(_mm256_add_ps(_mm256_mul_ps(o0, X), wY), o2);
        const __m256 u =
            _mm256_div_ps(_mm256_add_ps(_mm256_add_ps(_mm256_mul_ps(o3, X), uY), o5), w);
        const __m256 v =
            _mm256_div_ps(_mm256_add_ps(_mm256_add_ps(_mm256_mul_ps(o6, X), vY), o8), w);
        const __m256i iu = floorish8(u), iv = floorish8(v);
        __m256i inside =
            _mm256_and_si256(between(iu, win.uLo, win.uHi), between(iv, win.vLo, win.vHi));
        inside = _mm256_and_si256(inside, _mm256_castps_si256(_mm256_and_ps(near8(u), near8(v))));
        const __m256i c0 =
            win.mirrored ? _mm256_sub_epi32(r.column, iu) : _mm256_add_epi32(iu, r.column);
        const __m256 fu = _mm256_sub_ps(u, _mm256_cvtepi32_ps(iu));
        planEight(r, rowA + g, k, j, inside, c0, iv, fu, _mm256_sub_ps(one, fu), v);
      });
}

// A row whose w and v are the same for every pixel (see SteadyRow): only u is
// worked out per lane.
__attribute__((target("avx2"))) int turnSteadyRowWide(const EffectPictures& pic, const RowTerms& t,
                                                      const TurnRow& row, const SteadyRow& steady,
                                                      DWORD* rowA, int x, int end,
                                                      const DWORD* key) {
  const TurnWindow& win = *row.window;
  const WideRow r(pic, win, key);
  const __m256 o3 = _mm256_set1_ps(t.o[3]), o5 = _mm256_set1_ps(t.o[5]);
  const __m256 uY = _mm256_set1_ps(t.uY), w = _mm256_set1_ps(steady.w);
  const __m256 v = _mm256_set1_ps(steady.v);
  const __m256i iv = _mm256_set1_epi32(steady.iv);
  const __m256i laneX =
      _mm256_mullo_epi32(_mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7), _mm256_set1_epi32(row.xStep));
  const __m256 one = _mm256_set1_ps(1.0f);
  return blocksOfEight(
      r, rowA, x, end, [&](int g, int j, Block& k) __attribute__((target("avx2"))) {
        const __m256 X = _mm256_cvtepi32_ps(
            _mm256_add_epi32(_mm256_set1_epi32(row.xBase + row.xStep * g), laneX));
        const __m256 u =
            _mm256_div_ps(_mm256_add_ps(_mm256_add_ps(_mm256_mul_ps(o3, X), uY), o5), w);
        const __m256i iu = floorish8(u);
        const __m256i inside =
            _mm256_and_si256(between(iu, win.uLo, win.uHi), _mm256_castps_si256(near8(u)));
        const __m256i c0 =
            win.mirrored ? _mm256_sub_epi32(r.column, iu) : _mm256_add_epi32(iu, r.column);
        const __m256 fu = _mm256_sub_ps(u, _mm256_cvtepi32_ps(iu));
        planEight(r, rowA + g, k, j, inside, c0, iv, fu, _mm256_sub_ps(one, fu), v);
      });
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

// The first pass for one row of eight columns from x: v and the rest of the
// pixel rule per lane, with the columns' terms from the table, planned into
// the block at j. B's line of the first lane bAhead pixels further on is
// asked for: eight lanes span about one line of B, or half of one.
__attribute__((target("avx2"))) inline void planColumnsEight(const WideRow& r, const TurnColumns& c,
                                                             int x, __m256 vY, __m256 o8,
                                                             const DWORD* at, Block& k, int j,
                                                             std::ptrdiff_t bAhead) {
  auto floats = [x](const std::vector<float>& t) __attribute__((target("avx2"))) {
    return _mm256_loadu_ps(t.data() + x);
  };
  auto ints = [x](const std::vector<int>& t) __attribute__((target("avx2"))) {
    return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(t.data() + x));
  };
  const TurnWindow& win = *r.win;
  const __m256i uInside = ints(c.uInside);
  const __m256 v = _mm256_div_ps(_mm256_add_ps(_mm256_add_ps(floats(c.vX), vY), o8), floats(c.w));
  const __m256i iv = floorish8(v);
  __m256i inside = _mm256_and_si256(uInside, between(iv, win.vLo, win.vHi));
  inside = _mm256_and_si256(inside, _mm256_castps_si256(near8(v)));
  if (r.keyed) {
    // Columns past the area have uInside clear and are not read.
    const __m256i pixelsA = x + 8 <= r.pic->width
                                ? _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at))
                                : _mm256_maskload_epi32(reinterpret_cast<const int*>(at), uInside);
    inside = _mm256_andnot_si256(_mm256_cmpeq_epi32(pixelsA, r.keyColour), inside);
  }
  const __m256i at00 =
      _mm256_add_epi32(_mm256_mullo_epi32(_mm256_add_epi32(iv, r.firstRow), r.stride), ints(c.c0));
  const __m256i start = _mm256_and_si256(inside, _mm256_add_epi32(at00, r.pairStart));
  _mm256_store_si256(reinterpret_cast<__m256i*>(k.start + j), start);
  _mm256_store_si256(reinterpret_cast<__m256i*>(k.inside + j), inside);
  _mm256_store_ps(k.fu + j, floats(c.fu));
  _mm256_store_ps(k.fu1 + j, floats(c.fu1));
  _mm256_store_ps(k.fv + j, _mm256_sub_ps(v, _mm256_cvtepi32_ps(iv)));
  if (!_mm256_testz_si256(inside, inside))
    prefetchAt(r.pic->b, bAhead + _mm256_cvtsi256_si32(start));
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
  const __m512i magnitude = _mm512_set1_epi32(0x7FFFFFFF);
  const __m512i vLo = _mm512_set1_epi32(win.vLo), vHi = _mm512_set1_epi32(win.vHi);
  const __m512i firstRow = _mm512_set1_epi32(win.row), stride = _mm512_set1_epi32(r.pic->strideB);
  const __m512i pairStart = _mm512_set1_epi32(win.mirrored ? -1 : 0);
  const __m512i keyColour = _mm512_set1_epi32(int(_mm256_extract_epi32(r.keyColour, 0)));
  for (int row = 0; row < rows; ++row, at += r.pic->strideA) {
    const __m512 vY = _mm512_set1_ps(pass.mapping[7] * (y0 + row + pass.yOrigin));
    for (int i = 0; i < columns; i += 16) prefetchAt(at, i + aAhead);
    for (int i = 0; i < columns; i += 16) {
      const std::size_t column = std::size_t(x + i);
      const int j = row * columns + i;
      const __m512i uInside = _mm512_loadu_si512(c.uInside.data() + column);
      const __m512 v =
          _mm512_div_ps(_mm512_add_ps(_mm512_add_ps(_mm512_loadu_ps(c.vX.data() + column), vY), o8),
                        _mm512_loadu_ps(c.w.data() + column));
      const __mmask16 positive = _mm512_cmp_ps_mask(v, _mm512_setzero_ps(), _CMP_GT_OQ);
      const __m512i iv = _mm512_maskz_cvttps_epi32(
          kAllLanes, _mm512_mask_blend_ps(positive, _mm512_sub_ps(v, one), v));
      const __m512 size = _mm512_castsi512_ps(_mm512_and_si512(_mm512_castps_si512(v), magnitude));
      __mmask16 inside = _mm512_test_epi32_mask(uInside, uInside);
      inside = _mm512_mask_cmpgt_epi32_mask(inside, iv, vLo);
      inside = _mm512_mask_cmpgt_epi32_mask(inside, vHi, iv);
      inside = _mm512_mask_cmp_ps_mask(inside, size, far, _CMP_LT_OQ);
      if (r.keyed)
        inside = _mm512_mask_cmpneq_epi32_mask(inside, _mm512_maskz_loadu_epi32(inside, at + i),
                                               keyColour);
      const __m512i at00 =
          _mm512_add_epi32(_mm512_mullo_epi32(_mm512_add_epi32(iv, firstRow), stride),
                           _mm512_loadu_si512(c.c0.data() + column));
      const __m512i start = _mm512_maskz_add_epi32(inside, at00, pairStart);
      _mm512_store_si512(k.start + j, start);
      _mm512_store_si512(k.inside + j, _mm512_maskz_set1_epi32(inside, -1));
      _mm512_store_ps(k.fu + j, _mm512_loadu_ps(c.fu.data() + column));
      _mm512_store_ps(k.fu1 + j, _mm512_loadu_ps(c.fu1.data() + column));
      _mm512_store_ps(k.fv + j, _mm512_sub_ps(v, _mm512_maskz_cvtepi32_ps(kAllLanes, iv)));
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
  for (int row = 0; row < rows; ++row, at += r.pic->strideA)
    for (int i = 0; i < columns; i += 16) sampleSixteen(r, at + i, k, row * columns + i);
}

// Rows [top, bottom) of the columns [c.first, c.end) strip by strip.
__attribute__((target("avx2"))) void turnStrips(const EffectPictures& pic, const TurnPass& pass,
                                                const TurnColumns& c, int top, int bottom,
                                                const DWORD* key) {
  const WideRow r(pic, *pass.window, key);
  const float o7 = pass.mapping[7];
  const __m256 o8 = _mm256_set1_ps(pass.mapping[8]);
  const bool by16 = platform::has512BitVectors();
  const std::ptrdiff_t aAhead = std::ptrdiff_t(kAhead) * pic.strideA;
  Block k;
  for (int x = c.first / 16 * 16; x < c.end; x += kStripColumns) {
    const int columns = std::min(kStripColumns, (c.end - x + 15) / 16 * 16);
    // B's rows kAhead screen rows down, roughly (v's step down a column is
    // o7 / w; only a hint).
    const float rowsAhead = kAhead * o7 / c.w[std::size_t(std::max(x, c.first))];
    const std::ptrdiff_t bAhead =
        std::fabs(rowsAhead) < 4 * kAhead ? std::ptrdiff_t(rowsAhead) * pic.strideB : 0;
    for (int y0 = top; y0 < bottom; y0 += kStripRows) {
      const int rows = std::min(kStripRows, bottom - y0);
      DWORD* first = pic.rowA(y0) + x;
      if (by16) {
        planStripBy16(r, pass, c, x, y0, rows, columns, first, k, aAhead, bAhead);
        sampleStripBy16(r, first, k, rows, columns);
        continue;
      }
      for (int row = 0; row < rows; ++row) {
        const __m256 vY = _mm256_set1_ps(o7 * (y0 + row + pass.yOrigin));
        const DWORD* at = first + std::ptrdiff_t(row) * pic.strideA;
        for (int i = 0; i < columns; i += 16) prefetchAt(at, i + aAhead);
        for (int i = 0; i < columns; i += 8)
          planColumnsEight(r, c, x + i, vY, o8, at + i, k, row * columns + i, bAhead);
      }
      for (int row = 0; row < rows; ++row)
        for (int i = 0; i < columns; i += 8)
          sampleEight(r, first + std::ptrdiff_t(row) * pic.strideA + i, k, row * columns + i,
                      x + i + 8 <= pic.width);
    }
  }
}

#endif

// A row with one w and one v: per pixel only u.
void turnSteadyRow(const EffectPictures& pic, const RowTerms& t, const TurnRow& row, DWORD* rowA,
                   int begin, int end, const DWORD* key) {
  const SteadyRow steady(t, *row.window, row.xBase + row.xStep * begin);
  if (!steady.crossesWindow) return;
  int x = begin;
#if defined(TAV_TURN_WIDE)
  if (platform::hasWideVectors() && offsetsReachAllOfB(pic))
    x = turnSteadyRowWide(pic, t, row, steady, rowA, x, end, key);
#endif
  const TurnWindow& win = *row.window;
  for (; x < end; ++x) {
    if (tran::isKeyed(rowA[x], key)) continue;
    const float u = (t.o[3] * (row.xBase + row.xStep * x) + t.uY + t.o[5]) / steady.w;
    if (!(std::fabs(u) < kFar)) continue;
    const int iu = floorish(u);
    if (!(win.uLo < iu && iu < win.uHi)) continue;
    rowA[x] = sampleB(pic, win, columnOf(win, iu), steady.iv, u - iu, steady.fv);
  }
}

}  // namespace

void turnRow(const EffectPictures& pic, const TurnRow& row, DWORD* rowA, int begin, int end,
             const DWORD* key) {
  const RowTerms terms(row);
  if (row.mapping[0] == 0 && row.mapping[6] == 0)
    return turnSteadyRow(pic, terms, row, rowA, begin, end, key);
  int x = begin;
#if defined(TAV_TURN_WIDE)
  if (platform::hasWideVectors() && offsetsReachAllOfB(pic))
    x = turnRowWide(pic, terms, row, rowA, x, end, key);
#endif
  for (; x < end; ++x) {
    if (tran::isKeyed(rowA[x], key)) continue;
    turnPixel(pic, terms, *row.window, row.xBase + row.xStep * x, rowA[x]);
  }
}

namespace {

std::uint32_t bitsOf(float value) {
  std::uint32_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}

// Rows [top, bottom) through the column table, pixel by pixel.
void turnColumnsPlain(const EffectPictures& pic, const TurnPass& pass, const TurnColumns& c,
                      int top, int bottom, const DWORD* key) {
  const float* o = pass.mapping;
  const TurnWindow& win = *pass.window;
  for (int y = top; y < bottom; ++y) {
    DWORD* rowA = pic.rowA(y);
    const float vY = o[7] * (y + pass.yOrigin);
    for (int x = c.first; x < c.end; ++x) {
      if (!c.uInside[x] || tran::isKeyed(rowA[x], key)) continue;
      const float v = (c.vX[x] + vY + o[8]) / c.w[x];
      if (!(std::fabs(v) < kFar)) continue;
      const int iv = floorish(v);
      if (!(win.vLo < iv && iv < win.vHi)) continue;
      rowA[x] = sampleB(pic, win, c.c0[x], iv, c.fu[x], v - iv);
    }
  }
}

}  // namespace

void turnColumnsPass(const EffectPictures& pic, const TurnPass& pass, const DWORD* key) {
  const float* o = pass.mapping;
  auto yTerms = [&](int y) {
    const int Y = y + pass.yOrigin;
    return std::pair{o[1] * Y, o[4] * Y};
  };
  auto sameTerms = [](std::pair<float, float> p, std::pair<float, float> q) {
    return bitsOf(p.first) == bitsOf(q.first) && bitsOf(p.second) == bitsOf(q.second);
  };
  TurnColumns columns;
  // The rows whose Y terms of w and u are the same bits share one table: for a
  // turn about the vertical axis those terms are zeros, so two tables at most.
  for (int top = 0; top < pic.height;) {
    const auto terms = yTerms(top);
    int bottom = top + 1;
    while (bottom < pic.height && sameTerms(yTerms(bottom), terms)) ++bottom;
    columns.make(pass, terms.first, terms.second, pic.width);
#if defined(TAV_TURN_WIDE)
    if (platform::hasWideVectors() && offsetsReachAllOfB(pic))
      turnStrips(pic, pass, columns, top, bottom, key);
    else
#endif
      turnColumnsPlain(pic, pass, columns, top, bottom, key);
    top = bottom;
  }
}
