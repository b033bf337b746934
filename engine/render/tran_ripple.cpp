// Ripple: a cross-fade with rings that spread from the centre, displacing and
// shading the picture inside a growing radius.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>
#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define TAV_RIPPLE_WIDE 1
#endif

#include "engine/render/tavengine.h"
#include "engine/render/transition_common.h"
#include "platform/cpu_features.h"

namespace {

constexpr double kSixtieth = 1.0 / 60;

// cos and sin of each pixel's angle atan2(dy, dx) about the centre, kept
// between calls since they depend only on the size. Rows are stored for
// |dy| only: atan2 is odd in dy, cos even and sin odd, exactly, so the
// mirrored row is the same values with sin negated.
struct AngleTable {
  int width = -1, height = -1;
  std::vector<double> cosines, sines;

  void prepare(int W, int H) {
    if (W == width && H == height) return;
    const int rows = H / 2 + 1;
    cosines.resize(std::size_t(rows) * W);
    sines.resize(std::size_t(rows) * W);
    for (int dy = 0; dy < rows; ++dy)
      for (int x = 0; x < W; ++x) {
        const double phi = std::atan2(double(dy), double(x - W / 2));
        cosines[std::size_t(dy) * W + x] = std::cos(phi);
        sines[std::size_t(dy) * W + x] = std::sin(phi);
      }
    width = W;
    height = H;
  }
};

// What every pixel of the rings needs: the picture, the rings and B.
struct Rings {
  int width, height, cx, cy, R;
  const double* wave;                 // by ring
  const double* waveAt;               // by trunc(d), up to R: wave[trunc(d) % 60]
  const unsigned char* ringAt;        // by trunc(d), up to R: trunc(d) % 60
  const unsigned char (*shade)[256];  // by ring, channel value
  const DWORD* b;
  int strideB;

  DWORD shaded(int ring, DWORD p) const {
    const unsigned char* table = shade[ring];
    return tran::pack(table[tran::red(p)], table[tran::green(p)], table[tran::blue(p)]);
  }
};

// One row of the rings: dy and the row's angles.
struct RingRow {
  int dy;
  const double* cosines;
  const double* sines;
  double sineSign;
};

// The rule for one pixel: inside the radius, B sampled at the displaced
// radius and shaded by the ring.
inline void ringPixel(const Rings& g, const RingRow& r, int x, DWORD& pixel) {
  const int dx = x - g.cx;
  const double d = std::sqrt(double(dx * dx + r.dy * r.dy));
  if (!(d < g.R)) return;
  const int ring = int(d) % 60;
  const double radius = d + 7.5 * g.wave[ring];
  const int column = std::clamp(int(radius * r.cosines[x] + g.cx), 0, g.width - 1);
  const int row = std::clamp(int(radius * (r.sineSign * r.sines[x]) + g.cy), 0, g.height - 1);
  pixel = g.shaded(ring, g.b[std::ptrdiff_t(row) * g.strideB + column]);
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

// Pixels [x, end) four at a time with the same double operations in the same
// order (square roots are exact in both); returns where the plain loop goes on.
__attribute__((target("avx2"))) int ringRowWide(const Rings& g, const RingRow& r, DWORD* rowA,
                                                int x, int end, const DWORD* key) {
  const __m256d limit = _mm256_set1_pd(double(g.R)), displacement = _mm256_set1_pd(7.5);
  const __m256d cx = _mm256_set1_pd(double(g.cx)), cy = _mm256_set1_pd(double(g.cy));
  const __m256d sineSign = _mm256_set1_pd(r.sineSign);
  const __m128i dy2 = _mm_set1_epi32(r.dy * r.dy), lastIndex = _mm_set1_epi32(g.R);
  const __m128i lastColumn = _mm_set1_epi32(g.width - 1), lastRow = _mm_set1_epi32(g.height - 1);
  const __m128i zero = _mm_setzero_si128(), stride = _mm_set1_epi32(g.strideB);
  const __m128i lanes = _mm_setr_epi32(0, 1, 2, 3);
  // A block of groups at a time: first where each pixel reads B, then the
  // reads, so that these do not wait for the square roots of their group.
  constexpr int kBlock = 64;
  alignas(16) int distance[kBlock], offset[kBlock];
  while (end - x >= 4) {
    const int count = std::min(kBlock, (end - x) / 4 * 4);
    std::uint64_t inside = 0;
    for (int j = 0; j < count; j += 4) {
      const int at = x + j;
      const __m128i dx = _mm_add_epi32(_mm_set1_epi32(at - g.cx), lanes);
      const __m256d d =
          _mm256_sqrt_pd(_mm256_cvtepi32_pd(_mm_add_epi32(_mm_mullo_epi32(dx, dx), dy2)));
      const int group = _mm256_movemask_pd(_mm256_cmp_pd(d, limit, _CMP_LT_OQ));
      if (!group) continue;
      inside |= std::uint64_t(group) << j;
      // Lanes beyond the radius read the last entry and are not stored.
      const __m128i whole = _mm_min_epi32(_mm256_cvttpd_epi32(d), lastIndex);
      const __m256d radius = _mm256_add_pd(d, _mm256_mul_pd(displacement, waveOf(g.waveAt, whole)));
      __m128i column = _mm256_cvttpd_epi32(
          _mm256_add_pd(_mm256_mul_pd(radius, _mm256_loadu_pd(r.cosines + at)), cx));
      __m128i row = _mm256_cvttpd_epi32(_mm256_add_pd(
          _mm256_mul_pd(radius, _mm256_mul_pd(sineSign, _mm256_loadu_pd(r.sines + at))), cy));
      column = _mm_min_epi32(_mm_max_epi32(column, zero), lastColumn);
      row = _mm_min_epi32(_mm_max_epi32(row, zero), lastRow);
      _mm_store_si128(reinterpret_cast<__m128i*>(offset + j),
                      _mm_add_epi32(_mm_mullo_epi32(row, stride), column));
      _mm_store_si128(reinterpret_cast<__m128i*>(distance + j), whole);
    }
    for (; inside; inside &= inside - 1) {
      const int j = __builtin_ctzll(inside);
      DWORD& pixel = rowA[x + j];
      if (!tran::isKeyed(pixel, key)) pixel = g.shaded(g.ringAt[distance[j]], g.b[offset[j]]);
    }
    x += count;
  }
  return x;
}

#endif

}  // namespace

void CTavEngine::Tran_38(BITMAP a, BITMAP b, CRect* area, int s, int n, const DWORD* key) {
  EffectPictures pic;
  if (!tran::beginTransition(a, b, area, s, n, pic)) return;
  if (s <= 0) return tran::copyPicture(pic, key);
  const int W = pic.width, H = pic.height;
  DWORD* bBits = static_cast<DWORD*>(b.bmBits);

  // The cross-fade goes into both pictures; the rings sample B from it. It
  // runs a few rows ahead of the rings, so the rows they read are still in
  // the cache: a pixel reads B at most the wave's 7.5 pixels (and rounding)
  // from its own row, well within kRowsAhead.
  constexpr int kRowsAhead = 16;
  int faded = 0;
  auto fadeTo = [&](int limit) {
    for (; faded < std::min(limit, H); ++faded) {
      DWORD* rowB = bBits + std::ptrdiff_t(faded) * pic.strideB;
      tran::mixRow(pic.rowA(faded), rowB, rowB, W, {s, n - s, 0, n}, nullptr);
      tran::copySpan(pic.rowA(faded), rowB, 0, W, W, key);
    }
  };

  const int R = int((long long)(n - s) * W / n / 2);
  if (R <= 0) return fadeTo(H);
  const double phase = (R % 60) * kSixtieth;
  // Everything that depends on the ring (trunc(d) mod 60) only: the wave and
  // the shading of each channel value.
  double wave[60];
  unsigned char shade[60][256];
  for (int ring = 0; ring < 60; ++ring) {
    wave[ring] = std::cos(6.283184 * (ring * kSixtieth + phase));
    const float k = float(wave[ring] * 0.1);
    for (int v = 0; v < 256; ++v)
      shade[ring][v] = (unsigned char)(k > 0 ? int(v * (1 - k) + 255 * k) : int(v * (1 + k)));
  }
  thread_local AngleTable angles;
  angles.prepare(W, H);
  std::vector<double> waveAt(std::size_t(R) + 1);
  std::vector<unsigned char> ringAt(std::size_t(R) + 1);
  for (int i = 0; i <= R; ++i) {
    waveAt[std::size_t(i)] = wave[i % 60];
    ringAt[std::size_t(i)] = (unsigned char)(i % 60);
  }
  const int cx = W / 2, cy = H / 2;
  const Rings rings{W, H, cx, cy, R, wave, waveAt.data(), ringAt.data(), shade, bBits, pic.strideB};
  bool wide = false;
#if defined(TAV_RIPPLE_WIDE)
  wide = platform::hasWideVectors() && ringsFitInt32(rings);
#endif
  const int y0 = std::max(0, cy - R + 1), y1 = std::min(H, cy + R);
  for (int y = y0; y < y1; ++y) {
    fadeTo(y + kRowsAhead + 1);
    DWORD* rowA = pic.rowA(y);
    const int dy = y - cy;
    const std::size_t tableRow = std::size_t(dy < 0 ? -dy : dy) * W;
    const RingRow row{dy, angles.cosines.data() + tableRow, angles.sines.data() + tableRow,
                      dy < 0 ? -1.0 : 1.0};
    // Pixels within the radius have dx^2 < R^2 - dy^2; a column of margin on
    // each side covers the rounding of this square root, and the rule itself
    // still decides every pixel.
    const int reach = int(std::sqrt(double((long long)R * R - (long long)dy * dy)));
    int x = std::max(0, cx - reach - 1);
    const int end = std::min(W, cx + reach + 2);
#if defined(TAV_RIPPLE_WIDE)
    if (wide) x = ringRowWide(rings, row, rowA, x, end, key);
#endif
    for (; x < end; ++x)
      if (!tran::isKeyed(rowA[x], key)) ringPixel(rings, row, x, rowA[x]);
  }
  fadeTo(H);
}
