// A turn's screen rows, pixel by pixel, and the one place that chooses the
// wider kernels where the processor has them (perspective_turn_256.cpp and
// perspective_turn_512.cpp). Every width gives the same pixels.

#include "engine/render/perspective_turn.h"

#include <cstdint>
#include <cstring>
#include <utility>

#include "engine/render/turn_pixels.h"
#include "platform/cpu_features.h"
#if defined(__x86_64__) || defined(__i386__)
#include "engine/render/turn_wide.h"
#define TAV_TURN_WIDE 1
#endif

using namespace turn;

namespace {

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
