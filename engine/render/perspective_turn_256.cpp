// The turn's kernels eight lanes at a time, for processors with 256-bit
// vectors; blocks are sampled sixteen at a time where 512-bit vectors are
// there too.

#if defined(__x86_64__) || defined(__i386__)

#include "engine/render/turn_wide.h"
#include "platform/cpu_features.h"

namespace turn {

namespace {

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

}  // namespace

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

}  // namespace turn

#endif
