// Turning windows: boxes that open while turning once about their centres.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <utility>
#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define TAV_TURNING_WIDE 1
#endif

#include "engine/render/tavengine.h"
#include "engine/render/transition_common.h"
#include "platform/cpu_features.h"

namespace {

constexpr double kTwoPi = 6.283185307179586;

// The turn of a window: U, V are the offsets dx, dy turned by the angle.
struct Turn {
  double cosine, sine;
  explicit Turn(double angle) : cosine(std::cos(angle)), sine(std::sin(angle)) {}
  int u(double dx, double dy) const { return int(cosine * dx + sine * dy); }
  int v(double dx, double dy) const { return int(cosine * dy - sine * dx); }
};

// The values of dx in [lo, hi] where |alpha * dx + beta| < bound can hold,
// a pixel wider on each side than the exact lines (lo > hi: none).
void narrow(double alpha, double beta, double bound, double& lo, double& hi) {
  if (alpha == 0) {
    if (!(std::abs(beta) < bound)) hi = lo - 1;
    return;
  }
  double a = (-bound - beta) / alpha, b = (bound - beta) / alpha;
  if (a > b) std::swap(a, b);
  lo = std::max(lo, a - 1);
  hi = std::min(hi, b + 1);
}

// The columns [first, end) of [xFirst, xLast] where |turn.u| < hu and
// |turn.v| < hv can hold on the row at dy, dx being x - centreX. |int(U)| < h
// needs |U| < h + 1, so every such pixel lies within; the rule still decides
// each pixel of the span.
struct Span {
  int first, end;
};
Span windowSpan(const Turn& turn, double dy, double centreX, double hu, double hv, int xFirst,
                int xLast) {
  double lo = xFirst - centreX, hi = xLast - centreX;
  narrow(turn.cosine, turn.sine * dy, hu + 1, lo, hi);
  narrow(-turn.sine, turn.cosine * dy, hv + 1, lo, hi);
  if (!(lo <= hi)) return {xFirst, xFirst};
  return {std::max(xFirst, int(std::ceil(lo + centreX))),
          std::min(xLast, int(std::floor(hi + centreX))) + 1};
}

}  // namespace

void CTavEngine::Tran_17(BITMAP a, BITMAP b, CRect* area, int s, int n, const DWORD* key) {
  EffectPictures pic;
  if (!tran::beginTransition(a, b, area, s, n, pic)) return;
  const int W = pic.width, H = pic.height;
  const Turn turn(kTwoPi * (1 - double(s) / n));
  const double hw = (tran::uncovered(W, s, n) / 3) * 0.5;
  const double hh = (tran::uncovered(H, s, n) / 3) * 0.5;
  const double centreX = W / 6.0, centreY = H / 6.0;
  tran::Third columns[3], rows[3];
  tran::thirds(W, columns);
  tran::thirds(H, rows);
  for (const tran::Third& row : rows) {
    for (int y = row.first; y <= row.last; ++y) {
      DWORD* rowA = pic.rowA(y);
      const DWORD* rowB = pic.rowB(y);
      const double dy = (y - row.offset) - centreY;
      for (const tran::Third& column : columns) {
        const Span span =
            windowSpan(turn, dy, column.offset + centreX, hw, hh, column.first, column.last);
        for (int x = span.first; x < span.end; ++x) {
          const double dx = (x - column.offset) - centreX;
          if (std::abs(turn.u(dx, dy)) < hw && std::abs(turn.v(dx, dy)) < hh &&
              !tran::isKeyed(rowA[x], key))
            rowA[x] = rowB[x];
        }
      }
    }
  }
}

namespace {

// The turning B of Tran_18 in its turning window: the window's half sizes and
// what a pixel needs to sample B.
struct TurnedB {
  Turn turn;
  int width, height, halfT, halfU;
  const DWORD* b;
  int strideB;

  // The rule for one pixel of the row at y.
  void pixel(int x, int y, DWORD* rowA, const DWORD* key) const {
    const double dx = x - width / 2.0, dy = y - height / 2.0;
    const int tu = turn.u(dx, dy), tv = turn.v(dx, dy);
    if (std::abs(tu) >= halfT || std::abs(tv) >= halfU || tran::isKeyed(rowA[x], key)) return;
    // Inside the window the sample always lies in B: x - trunc(dx) is
    // within one pixel of the centre and |tu| < W / 2.
    if (std::abs(tu) < width / 2 && std::abs(tv) < height / 2)
      rowA[x] = b[std::ptrdiff_t(y + tv - int(dy)) * strideB + x + tu - int(dx)];
    else
      rowA[x] = 0;
  }
};

#if defined(TAV_TURNING_WIDE)

// B's offsets fit in 32 bits.
bool fitsInt32(const TurnedB& g) { return std::int64_t(g.height) * g.strideB <= INT32_MAX; }

// Pixels [x, end) of the row at y four at a time with the same double
// operations in the same order as the rule; returns where the plain loop goes
// on. A block of groups is planned first (which pixels change, where they read
// B), then read, so the reads of B do not wait for their group's arithmetic.
__attribute__((target("avx2"))) int turnedRowWide(const TurnedB& g, int y, DWORD* rowA, int x,
                                                  int end, const DWORD* key) {
  const double dy = y - g.height / 2.0;
  const __m256d cosine = _mm256_set1_pd(g.turn.cosine), sine = _mm256_set1_pd(g.turn.sine);
  const __m256d sineDy = _mm256_set1_pd(g.turn.sine * dy),
                cosineDy = _mm256_set1_pd(g.turn.cosine * dy);
  const __m256d halfWidth = _mm256_set1_pd(g.width / 2.0);
  const __m128i halfT = _mm_set1_epi32(g.halfT), halfU = _mm_set1_epi32(g.halfU);
  const __m128i halfW = _mm_set1_epi32(g.width / 2), halfH = _mm_set1_epi32(g.height / 2);
  const __m128i rowBase = _mm_set1_epi32(y - int(dy)), stride = _mm_set1_epi32(g.strideB);
  const __m128i lanes = _mm_setr_epi32(0, 1, 2, 3);
  constexpr int kBlock = 64;
  alignas(16) int offset[kBlock];
  while (end - x >= 4) {
    const int count = std::min(kBlock, (end - x) / 4 * 4);
    std::uint64_t inWindow = 0, inB = 0;
    for (int j = 0; j < count; j += 4) {
      const __m128i column = _mm_add_epi32(_mm_set1_epi32(x + j), lanes);
      const __m256d dx = _mm256_sub_pd(_mm256_cvtepi32_pd(column), halfWidth);
      const __m128i tu = _mm256_cvttpd_epi32(_mm256_add_pd(_mm256_mul_pd(cosine, dx), sineDy));
      const __m128i tv = _mm256_cvttpd_epi32(_mm256_sub_pd(cosineDy, _mm256_mul_pd(sine, dx)));
      const __m128i absU = _mm_abs_epi32(tu), absV = _mm_abs_epi32(tv);
      const __m128i window =
          _mm_and_si128(_mm_cmplt_epi32(absU, halfT), _mm_cmplt_epi32(absV, halfU));
      const __m128i sampled =
          _mm_and_si128(_mm_cmplt_epi32(absU, halfW), _mm_cmplt_epi32(absV, halfH));
      inWindow |= std::uint64_t(_mm_movemask_ps(_mm_castsi128_ps(window))) << j;
      inB |= std::uint64_t(_mm_movemask_ps(_mm_castsi128_ps(sampled))) << j;
      // Lanes outside the window or B compute an offset that is never read.
      const __m128i row = _mm_add_epi32(rowBase, tv);
      const __m128i col = _mm_sub_epi32(_mm_add_epi32(column, tu), _mm256_cvttpd_epi32(dx));
      _mm_store_si128(reinterpret_cast<__m128i*>(offset + j),
                      _mm_add_epi32(_mm_mullo_epi32(row, stride), col));
    }
    for (; inWindow; inWindow &= inWindow - 1) {
      const int j = __builtin_ctzll(inWindow);
      DWORD& pixel = rowA[x + j];
      if (!tran::isKeyed(pixel, key)) pixel = (inB >> j) & 1 ? g.b[offset[j]] : 0;
    }
    x += count;
  }
  return x;
}

#endif

}  // namespace

void CTavEngine::Tran_18(BITMAP a, BITMAP b, CRect* area, int s, int n, const DWORD* key) {
  EffectPictures pic;
  if (!tran::beginTransition(a, b, area, s, n, pic)) return;
  const int W = pic.width, H = pic.height;
  const TurnedB turned{Turn(std::atan(1.0) * (n - s) * 8 / n),
                       W,
                       H,
                       tran::uncovered(W, s, n) / 2,
                       tran::uncovered(H, s, n) / 2,
                       static_cast<const DWORD*>(b.bmBits),
                       pic.strideB};
  bool wide = false;
#if defined(TAV_TURNING_WIDE)
  wide = platform::hasWideVectors() && fitsInt32(turned);
#endif
  for (int y = 0; y < H; ++y) {
    DWORD* rowA = pic.rowA(y);
    const Span span =
        windowSpan(turned.turn, y - H / 2.0, W / 2.0, turned.halfT, turned.halfU, 0, W - 1);
    int x = span.first;
#if defined(TAV_TURNING_WIDE)
    if (wide) x = turnedRowWide(turned, y, rowA, x, span.end, key);
#endif
    for (; x < span.end; ++x) turned.pixel(x, y, rowA, key);
  }
}

void CTavEngine::Tran_19(BITMAP a, BITMAP b, CRect* area, int s, int n, const DWORD* key) {
  EffectPictures pic;
  if (!tran::beginTransition(a, b, area, s, n, pic)) return;
  const int W = pic.width, H = pic.height;
  const Turn turn(kTwoPi * (1 - double(s) / n));
  const double halfT = tran::uncovered(W, s, n) * 0.5, halfU = tran::uncovered(H, s, n) * 0.5;
  for (int y = 0; y < H; ++y) {
    DWORD* rowA = pic.rowA(y);
    const DWORD* rowB = pic.rowB(y);
    const double dy = y - H / 2.0;
    const Span span = windowSpan(turn, dy, W / 2.0, halfT, halfU, 0, W - 1);
    for (int x = span.first; x < span.end; ++x) {
      const double dx = x - W / 2.0;
      if (std::abs(turn.u(dx, dy)) < halfT && std::abs(turn.v(dx, dy)) < halfU &&
          !tran::isKeyed(rowA[x], key))
        rowA[x] = rowB[x];
    }
  }
}
