// Ripple: a cross-fade with rings that spread from the centre, displacing and
// shading the picture inside a growing radius.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>
#if defined(__x86_64__) || defined(__i386__)
#include "engine/render/vector_512.h"
#define TAV_RIPPLE_WIDE 1
#endif

#include "engine/render/tavengine.h"
#include "engine/render/transition_common.h"
#include "platform/cpu_features.h"

namespace {

constexpr double kSixtieth = 1.0 / 60;

// The rule takes cos and sin of each pixel's angle atan2(dy, dx) about the
// centre; for |dy| and the sine negated below the centre, which is exactly the
// same (atan2 is odd in dy, cos even and sin odd). Mathematically they are
// dx / d and |dy| / d; so computed they differ from the library's values by a
// few units in the last place, under 1e-15 (1e-14 allowing for the library).
// Scaled by a radius under W + H and moved to the centre, the coordinate ends
// within 1e-14 (W + H + 16) of the rule's. Where it lies further than ten
// times that from every integer it truncates to the rule's column or row;
// only the others (the axes, rings where the wave is near 0) ask the library.
inline double clearanceFor(int width, int height) { return 1e-13 * (double(width) + height + 16); }

inline bool clearOfIntegers(double v, double clearance) {
  const double fraction = v - std::floor(v);
  return fraction > clearance && fraction < 1 - clearance;  // false for NaN (d = 0)
}

// The shading of a ring: each channel value v becomes trunc(v * scale + bias)
// in single precision. With k the ring's wave / 10 as a float, that is the
// rule's v * (1 - k) + 255 * k for k > 0, and its v * (1 + k) otherwise (plus
// a bias of +0, which leaves a sum of non-negative terms as it is). Each
// result lies in [0, 255], the bytes of the rule's table.
struct Shading {
  float scale, bias;
};

inline Shading shadingOf(double wave) {
  const float k = float(wave * 0.1);
  return k > 0 ? Shading{1 - k, 255 * k} : Shading{1 + k, 0.0f};
}

inline int shadedChannel(int v, Shading s) { return int(float(v) * s.scale + s.bias); }

// What every pixel of the rings needs: the picture, the rings and B.
struct Rings {
  int width, height, cx, cy, R;
  const double* wave;                 // by ring
  const double* waveAt;               // by trunc(d), up to R: wave[trunc(d) % 60]
  const unsigned char (*shade)[256];  // by ring, channel value
  const DWORD* b;
  int strideB;

  DWORD shaded(int ring, DWORD p) const {
    const unsigned char* table = shade[ring];
    return tran::pack(table[tran::red(p)], table[tran::green(p)], table[tran::blue(p)]);
  }
  double clearance;

  // B's pixel at the rule's column and row for the displaced radius.
  std::ptrdiff_t sampleAt(double columnAt, double rowAt) const {
    const int column = std::clamp(int(columnAt), 0, width - 1);
    const int row = std::clamp(int(rowAt), 0, height - 1);
    return std::ptrdiff_t(row) * strideB + column;
  }
  // The same from dx / d and |dy| / d, asking the library for a coordinate
  // that lies too near an integer.
  std::ptrdiff_t sample(int dx, int dy, double d, double radius) const {
    const int dyAbs = dy < 0 ? -dy : dy;
    const double sineSign = dy < 0 ? -1.0 : 1.0, inverse = 1 / d;
    double columnAt = radius * (dx * inverse) + cx;
    if (!clearOfIntegers(columnAt, clearance))
      columnAt = radius * std::cos(std::atan2(double(dyAbs), double(dx))) + cx;
    double rowAt = radius * (sineSign * (dyAbs * inverse)) + cy;
    if (!clearOfIntegers(rowAt, clearance))
      rowAt = radius * (sineSign * std::sin(std::atan2(double(dyAbs), double(dx)))) + cy;
    return sampleAt(columnAt, rowAt);
  }
};

// The rule for one pixel: inside the radius, B sampled at the displaced
// radius and shaded by the ring.
inline void ringPixel(const Rings& g, int dy, int x, DWORD& pixel) {
  const int dx = x - g.cx;
  const double d = std::sqrt(double(dx * dx + dy * dy));
  if (!(d < g.R)) return;
  const int ring = int(d) % 60;
  pixel = g.shaded(ring, g.b[g.sample(dx, dy, d, d + 7.5 * g.wave[ring])]);
}

#if defined(TAV_RIPPLE_WIDE)

// Squares of distances and B's offsets fit in 32 bits.
bool ringsFitInt32(const Rings& g) {
  return g.width < 30000 && g.height < 30000 && std::int64_t(g.height) * g.strideB <= INT32_MAX;
}

// table[i] for four indices, by plain loads (the hardware gather is slower).
__attribute__((target("avx2"))) inline __m256d waveOf(const double* table, __m128i index) {
  alignas(16) int i[4];
  _mm_store_si128(reinterpret_cast<__m128i*>(i), index);
  return _mm256_setr_pd(table[i[0]], table[i[1]], table[i[2]], table[i[3]]);
}

// Four coordinates' lanes whose fraction lies in (low, high).
__attribute__((target("avx2"))) inline __m256d clearOfIntegers(__m256d v, __m256d low,
                                                               __m256d high) {
  const __m256d fraction = _mm256_sub_pd(v, _mm256_floor_pd(v));
  return _mm256_and_pd(_mm256_cmp_pd(fraction, low, _CMP_GT_OQ),
                       _mm256_cmp_pd(fraction, high, _CMP_LT_OQ));
}

// shadingOf for four lanes, with the same float operations.
__attribute__((target("avx2"))) inline void shadingOf(__m256d wave, float* scale, float* bias) {
  const __m128 k = _mm256_cvtpd_ps(_mm256_mul_pd(wave, _mm256_set1_pd(0.1)));
  const __m128 one = _mm_set1_ps(1.0f);
  const __m128 positive = _mm_cmpgt_ps(k, _mm_setzero_ps());
  _mm_store_ps(scale, _mm_blendv_ps(_mm_add_ps(one, k), _mm_sub_ps(one, k), positive));
  _mm_store_ps(bias, _mm_and_ps(_mm_mul_ps(_mm_set1_ps(255.0f), k), positive));
}

// The rows at dy and -dy share d, the ring, the radius and the column of
// every pixel; only their rows of B differ (cy plus or minus one product).
struct RowPair {
  int dy;          // >= 0
  DWORD* rows[2];  // the rows at dy and at -dy, or null where there is none
};

// Up to kSize columns dx = from + j of a row pair, planned: where each of the
// four pixels reads B and the ring's shading. The offsets of groups of four
// past count are 0, up to the next multiple of 16.
struct RingBlock {
  static constexpr int kSize = 64;
  alignas(64) int offset[2][2][kSize];  // by mirror, side
  alignas(64) float scale[kSize], bias[kSize];
  std::uint64_t inside;  // bit j: d < R
  int from, count;
};

// Eight pixels of B at the given offsets, by plain loads.
__attribute__((target("avx2"))) inline __m256i pixelsAt(const DWORD* b, const int* at) {
  return _mm256_setr_epi32(int(b[at[0]]), int(b[at[1]]), int(b[at[2]]), int(b[at[3]]),
                           int(b[at[4]]), int(b[at[5]]), int(b[at[6]]), int(b[at[7]]));
}

// Eight lanes' shadings (see Shading).
struct Shading8 {
  __m256 scale, bias;
  __attribute__((target("avx2"))) __m256i channel(__m256i v) const {
    return _mm256_cvttps_epi32(_mm256_add_ps(_mm256_mul_ps(_mm256_cvtepi32_ps(v), scale), bias));
  }
  // Eight pixels shaded, each with its lane's shading.
  __attribute__((target("avx2"))) __m256i of(__m256i p) const {
    const __m256i byte = _mm256_set1_epi32(0xFF);
    const __m256i blue = channel(_mm256_and_si256(p, byte));
    const __m256i green = channel(_mm256_and_si256(_mm256_srli_epi32(p, 8), byte));
    const __m256i red = channel(_mm256_and_si256(_mm256_srli_epi32(p, 16), byte));
    return _mm256_or_si256(_mm256_or_si256(blue, _mm256_slli_epi32(green, 8)),
                           _mm256_slli_epi32(red, 16));
  }
};

// Writes the lanes of `pixels` that `write` selects into eight pixels of A,
// except where A holds the colour key. When not all eight lie in the row
// (`whole` false), only the selected ones are read and written.
__attribute__((target("avx2"))) inline void storeShaded(DWORD* to, __m256i pixels, __m256i write,
                                                        bool whole, const DWORD* key) {
  __m256i* at = reinterpret_cast<__m256i*>(to);
  if (whole) {
    const __m256i old = _mm256_loadu_si256(at);
    if (key)
      write = _mm256_andnot_si256(_mm256_cmpeq_epi32(old, _mm256_set1_epi32(int(*key))), write);
    _mm256_storeu_si256(at, _mm256_blendv_epi8(old, pixels, write));
    return;
  }
  int* lanes = reinterpret_cast<int*>(to);
  if (key) {
    const __m256i old = _mm256_maskload_epi32(lanes, write);
    write = _mm256_andnot_si256(_mm256_cmpeq_epi32(old, _mm256_set1_epi32(int(*key))), write);
  }
  _mm256_maskstore_epi32(lanes, write, pixels);
}

// The block's pixels inside the radius, eight columns at a time; the four
// pixels of a column pair and a row pair share their ring's shading.
__attribute__((target("avx2"))) void shadeBlockBy8(const Rings& g, const RowPair& pair,
                                                   const RingBlock& k, const DWORD* key) {
  const __m256i laneBits = _mm256_setr_epi32(1, 2, 4, 8, 16, 32, 64, 128);
  const __m256i reverse = _mm256_setr_epi32(7, 6, 5, 4, 3, 2, 1, 0);
  for (int j = 0; j < k.count; j += 8) {
    const int bits = int(k.inside >> j) & 0xFF;
    if (!bits) continue;
    const __m256i laneInside =
        _mm256_cmpeq_epi32(_mm256_and_si256(_mm256_set1_epi32(bits), laneBits), laneBits);
    const Shading8 shading{_mm256_load_ps(k.scale + j), _mm256_load_ps(k.bias + j)};
    const bool whole = j + 8 <= k.count;
    for (int side = 0; side < 2; ++side) {
      if (!pair.rows[side]) continue;
      DWORD* centre = pair.rows[side] + g.cx;
      for (int mirror = 0; mirror < 2; ++mirror) {
        const __m256i shaded = shading.of(pixelsAt(g.b, k.offset[mirror][side] + j));
        if (mirror)
          storeShaded(centre - (k.from + j + 7), _mm256_permutevar8x32_epi32(shaded, reverse),
                      _mm256_permutevar8x32_epi32(laneInside, reverse), whole, key);
        else
          storeShaded(centre + k.from + j, shaded, laneInside, whole, key);
      }
    }
  }
}

// The same sixteen columns at a time where the processor has 512-bit vectors,
// lane for lane the same operations.

TAV_TARGET_512 inline __m512i shadedChannels(__m512i p, __m512 scale, __m512 bias, int shift) {
  const __m512i v = _mm512_and_si512(_mm512_maskz_srli_epi32(kAllLanes, p, unsigned(shift)),
                                     _mm512_set1_epi32(0xFF));
  const __m512 value =
      _mm512_add_ps(_mm512_mul_ps(_mm512_maskz_cvtepi32_ps(kAllLanes, v), scale), bias);
  return _mm512_maskz_slli_epi32(kAllLanes, _mm512_maskz_cvttps_epi32(kAllLanes, value),
                                 unsigned(shift));
}

TAV_TARGET_512 void shadeBlockBy16(const Rings& g, const RowPair& pair, const RingBlock& k,
                                   const DWORD* key) {
  const __m512i reverse = _mm512_setr_epi32(15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0);
  const __m512i keyLanes = _mm512_set1_epi32(key ? int(*key) : 0);
  for (int j = 0; j < k.count; j += 16) {
    const __mmask16 inside = __mmask16(k.inside >> j);
    if (!inside) continue;
    // The same lanes for the columns cx - dx, in the order of A's row.
    const __mmask16 insideMirrored = _mm512_test_epi32_mask(
        _mm512_maskz_permutexvar_epi32(kAllLanes, reverse, _mm512_maskz_set1_epi32(inside, -1)),
        _mm512_set1_epi32(-1));
    const __m512 scale = _mm512_load_ps(k.scale + j), bias = _mm512_load_ps(k.bias + j);
    for (int side = 0; side < 2; ++side) {
      if (!pair.rows[side]) continue;
      DWORD* centre = pair.rows[side] + g.cx;
      for (int mirror = 0; mirror < 2; ++mirror) {
        const int* at = k.offset[mirror][side] + j;
        const __m512i low = _mm512_castsi256_si512(pixelsAt(g.b, at));
        const __m512i p =
            _mm512_mask_inserti64x4(low, __mmask8(0xFF), low, pixelsAt(g.b, at + 8), 1);
        __m512i shaded = _mm512_or_si512(
            _mm512_or_si512(shadedChannels(p, scale, bias, 0), shadedChannels(p, scale, bias, 8)),
            shadedChannels(p, scale, bias, 16));
        DWORD* to = centre + k.from + j;
        __mmask16 write = inside;
        if (mirror) {
          shaded = _mm512_maskz_permutexvar_epi32(kAllLanes, reverse, shaded);
          to = centre - (k.from + j + 15);
          write = insideMirrored;
        }
        if (key)
          write =
              _mm512_mask_cmpneq_epi32_mask(write, _mm512_maskz_loadu_epi32(write, to), keyLanes);
        _mm512_mask_storeu_epi32(to, write, shaded);
      }
    }
  }
}

// The pixels at cx + dx and cx - dx of a pair of rows, for dx in [first,
// last), four at a time with the same double operations in the same order
// (square roots are exact in both). Both columns share d, the ring, the radius
// and the row of B; the rule's column for -dx, radius * (-dx / d) + cx, is
// exactly cx minus the product for dx.
__attribute__((target("avx2"))) void ringRowsWide(const Rings& g, const RowPair& pair, int first,
                                                  int last, const DWORD* key) {
  const __m256d limit = _mm256_set1_pd(double(g.R)), displacement = _mm256_set1_pd(7.5);
  const __m256d cx = _mm256_set1_pd(double(g.cx)), cy = _mm256_set1_pd(double(g.cy));
  const __m256d one = _mm256_set1_pd(1.0), dyAbs = _mm256_set1_pd(double(pair.dy));
  const __m256d low = _mm256_set1_pd(g.clearance), high = _mm256_set1_pd(1 - g.clearance);
  const __m256d negate = _mm256_set1_pd(-0.0);
  const __m128i dy2 = _mm_set1_epi32(pair.dy * pair.dy), lastIndex = _mm_set1_epi32(g.R);
  const __m128i lastColumn = _mm_set1_epi32(g.width - 1), lastRow = _mm_set1_epi32(g.height - 1);
  const __m128i zero = _mm_setzero_si128(), stride = _mm_set1_epi32(g.strideB);
  const __m128i lanes = _mm_setr_epi32(0, 1, 2, 3);
  const bool by16 = platform::has512BitVectors();
  // A block of groups at a time: first where each pixel reads B, then the
  // reads, so that these do not wait for the square roots of their group.
  RingBlock k;
  alignas(32) double distance[RingBlock::kSize], across[RingBlock::kSize], down[RingBlock::kSize];
  auto clearOffsets = [&](int j) {
    for (auto& mirror : k.offset)
      for (int* at : mirror) _mm_store_si128(reinterpret_cast<__m128i*>(at + j), zero);
  };
  for (k.from = first; k.from < last; k.from += k.count) {
    k.count = std::min(RingBlock::kSize, last - k.from);
    k.inside = 0;
    std::uint64_t unclear[2][2] = {{0, 0}, {0, 0}};
    // Three passes over the block's groups instead of one long chain of
    // dependent steps per group: the distances, then the wave and the two
    // products, then the columns, rows and offsets.
    for (int j = 0; j < k.count; j += 4) {
      const __m128i dx = _mm_add_epi32(_mm_set1_epi32(k.from + j), lanes);
      const __m256d d =
          _mm256_sqrt_pd(_mm256_cvtepi32_pd(_mm_add_epi32(_mm_mullo_epi32(dx, dx), dy2)));
      // Lanes from count on lie past the row's span: never inside.
      const int group = _mm256_movemask_pd(_mm256_cmp_pd(d, limit, _CMP_LT_OQ)) &
                        (k.count - j >= 4 ? 0xF : (1 << (k.count - j)) - 1);
      if (!group) continue;
      k.inside |= std::uint64_t(group) << j;
      _mm256_store_pd(distance + j, d);
    }
    for (int j = 0; j < k.count; j += 4) {
      if (!(int(k.inside >> j) & 0xF)) continue;
      const __m128i dx = _mm_add_epi32(_mm_set1_epi32(k.from + j), lanes);
      const __m256d d = _mm256_load_pd(distance + j);
      // Lanes beyond the radius read the last entry and are not stored.
      const __m128i whole = _mm_min_epi32(_mm256_cvttpd_epi32(d), lastIndex);
      const __m256d wave = waveOf(g.waveAt, whole);
      shadingOf(wave, k.scale + j, k.bias + j);
      const __m256d radius = _mm256_add_pd(d, _mm256_mul_pd(displacement, wave));
      const __m256d inverse = _mm256_div_pd(one, d);
      _mm256_store_pd(across + j,
                      _mm256_mul_pd(radius, _mm256_mul_pd(_mm256_cvtepi32_pd(dx), inverse)));
      // radius * (+-1 * (|dy| / d)) is the product below, negated above.
      _mm256_store_pd(down + j, _mm256_mul_pd(radius, _mm256_mul_pd(dyAbs, inverse)));
    }
    for (int j = 0; j < k.count; j += 4) {
      const int group = int(k.inside >> j) & 0xF;
      if (!group) {
        clearOffsets(j);
        continue;
      }
      const __m256d sideways = _mm256_load_pd(across + j), vertical = _mm256_load_pd(down + j);
      __m256d rowClear[2], columnClear[2];
      __m128i row[2], column[2];
      for (int side = 0; side < 2; ++side) {
        const __m256d rowAt = _mm256_add_pd(side ? _mm256_xor_pd(vertical, negate) : vertical, cy);
        rowClear[side] = clearOfIntegers(rowAt, low, high);
        row[side] = _mm_mullo_epi32(
            _mm_min_epi32(_mm_max_epi32(_mm256_cvttpd_epi32(rowAt), zero), lastRow), stride);
      }
      for (int mirror = 0; mirror < 2; ++mirror) {
        const __m256d columnAt = mirror ? _mm256_sub_pd(cx, sideways) : _mm256_add_pd(sideways, cx);
        columnClear[mirror] = clearOfIntegers(columnAt, low, high);
        column[mirror] =
            _mm_min_epi32(_mm_max_epi32(_mm256_cvttpd_epi32(columnAt), zero), lastColumn);
        for (int side = 0; side < 2; ++side)
          _mm_store_si128(reinterpret_cast<__m128i*>(k.offset[mirror][side] + j),
                          _mm_add_epi32(row[side], column[mirror]));
      }
      // Nearly always all four pixels of every lane are clear.
      const int allClear = _mm256_movemask_pd(_mm256_and_pd(
          _mm256_and_pd(rowClear[0], rowClear[1]), _mm256_and_pd(columnClear[0], columnClear[1])));
      if (group & ~allClear)
        for (int mirror = 0; mirror < 2; ++mirror)
          for (int side = 0; side < 2; ++side) {
            const int clear =
                _mm256_movemask_pd(_mm256_and_pd(columnClear[mirror], rowClear[side]));
            unclear[mirror][side] |= std::uint64_t(group & ~clear) << j;
          }
    }
    for (int j = (k.count + 3) / 4 * 4; j % 16; j += 4) clearOffsets(j);
    for (int mirror = 0; mirror < 2; ++mirror)
      for (int side = 0; side < 2; ++side) {
        if (!pair.rows[side]) continue;
        const int dy = side ? -pair.dy : pair.dy, sign = mirror ? -1 : 1;
        int* at = k.offset[mirror][side];
        for (std::uint64_t left = unclear[mirror][side]; left; left &= left - 1) {
          const int j = __builtin_ctzll(left);
          const int dx = sign * (k.from + j);
          const double d = std::sqrt(double(dx * dx + dy * dy));
          at[j] = int(g.sample(dx, dy, d, d + 7.5 * g.wave[int(d) % 60]));
        }
      }
    if (by16)
      shadeBlockBy16(g, pair, k, key);
    else
      shadeBlockBy8(g, pair, k, key);
  }
}

#endif

}  // namespace

void CTavEngine::Tran_38(BITMAP a, BITMAP b, CRect* area, int s, int n, const DWORD* key) {
  EffectPictures pic;
  if (!tran::beginTransition(a, b, area, s, n, pic)) return;
  if (s <= 0) return tran::copyPicture(pic, key);
  const int W = pic.width, H = pic.height;
  DWORD* bBits = static_cast<DWORD*>(b.bmBits);

  // The cross-fade goes into both pictures; the rings sample B from it. The
  // rings go out from the centre row by row in pairs, and the fade keeps a
  // few rows ahead of them on both sides, so the rows they read are still in
  // the cache: a pixel reads B at most the wave's 7.5 pixels (and rounding)
  // from its own row, well within kRowsAhead.
  constexpr int kRowsAhead = 16;
  auto fadeRow = [&](int y) {
    DWORD* rowB = bBits + std::ptrdiff_t(y) * pic.strideB;
    if (!key) return tran::mixRowIntoBoth(pic.rowA(y), rowB, W, {s, n - s, 0, n});
    tran::mixRow(pic.rowA(y), rowB, rowB, W, {s, n - s, 0, n}, nullptr);
    tran::copySpan(pic.rowA(y), rowB, 0, W, W, key);
  };
  const int cx = W / 2, cy = H / 2;
  int fadedFrom = cy, fadedTo = cy;  // rows [fadedFrom, fadedTo) are faded
  // Rows are faded in blocks on both sides of the centre, each from its top
  // down: the memory is read faster in long forward runs than a row at a time
  // between the rings' rows.
  constexpr int kFadeBlock = 32;
  auto fadeAround = [&](int first, int last) {
    first = std::max(first, 0);
    if (fadedFrom > first) {
      const int blockStart = std::max(0, std::min(first, fadedFrom - kFadeBlock));
      for (int y = blockStart; y < fadedFrom; ++y) fadeRow(y);
      fadedFrom = blockStart;
    }
    if (fadedTo <= last) last = std::max(last, fadedTo + kFadeBlock - 1);
    for (last = std::min(last, H - 1); fadedTo <= last;) fadeRow(fadedTo++);
  };

  const int R = int((long long)(n - s) * W / n / 2);
  if (R <= 0) return fadeAround(0, H - 1);
  const double phase = (R % 60) * kSixtieth;
  // Everything that depends on the ring (trunc(d) mod 60) only: the wave and
  // the shading of each channel value.
  double wave[60];
  unsigned char shade[60][256];
  for (int ring = 0; ring < 60; ++ring) {
    wave[ring] = std::cos(6.283184 * (ring * kSixtieth + phase));
    const Shading shading = shadingOf(wave[ring]);
    for (int v = 0; v < 256; ++v) shade[ring][v] = (unsigned char)shadedChannel(v, shading);
  }
  std::vector<double> waveAt(std::size_t(R) + 1);
  for (int i = 0; i <= R; ++i) waveAt[std::size_t(i)] = wave[i % 60];
  const Rings rings{
      W, H, cx, cy, R, wave, waveAt.data(), shade, bBits, pic.strideB, clearanceFor(W, H)};
  bool wide = false;
#if defined(TAV_RIPPLE_WIDE)
  wide = platform::hasWideVectors() && ringsFitInt32(rings);
#endif
  for (int dy = 0; dy < R; ++dy) {
    const int below = cy + dy, above = cy - dy;
    const RowPair pair{
        dy,
        {below < H ? pic.rowA(below) : nullptr, dy > 0 && above >= 0 ? pic.rowA(above) : nullptr}};
    if (!pair.rows[0] && !pair.rows[1]) break;
    fadeAround(above - kRowsAhead, below + kRowsAhead);
    // Pixels within the radius have dx^2 < R^2 - dy^2; a column of margin on
    // each side covers the rounding of this square root, and the rule itself
    // still decides every pixel.
    const int reach = int(std::sqrt(double((long long)R * R - (long long)dy * dy)));
    const int start = std::max(0, cx - reach - 1), end = std::min(W, cx + reach + 2);
    // Columns cx +- dx for dx in [1, mirrored) go by the wide loop.
    int mirrored = 1;
#if defined(TAV_RIPPLE_WIDE)
    if (wide) {
      mirrored = std::max(1, std::min(end - cx, cx - start + 1));
      ringRowsWide(rings, pair, 1, mirrored, key);
    }
#endif
    auto plainPixels = [&](int from, int to) {
      for (int x = from; x < to; ++x)
        for (int side = 0; side < 2; ++side)
          if (DWORD* rowA = pair.rows[side]; rowA && !tran::isKeyed(rowA[x], key))
            ringPixel(rings, side ? -dy : dy, x, rowA[x]);
    };
    plainPixels(start, cx - mirrored + 1);
    plainPixels(cx, cx + 1);
    plainPixels(cx + mirrored, end);
  }
  fadeAround(0, H - 1);
}
