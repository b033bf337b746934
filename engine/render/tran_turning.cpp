// Turning windows: boxes that open while turning once about their centres.

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

#include "engine/render/tavengine.h"
#include "engine/render/transition_common.h"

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

void CTavEngine::Tran_18(BITMAP a, BITMAP b, CRect* area, int s, int n, const DWORD* key) {
  EffectPictures pic;
  if (!tran::beginTransition(a, b, area, s, n, pic)) return;
  const int W = pic.width, H = pic.height;
  const Turn turn(std::atan(1.0) * (n - s) * 8 / n);
  const int t = tran::uncovered(W, s, n), u = tran::uncovered(H, s, n);
  auto turnPixel = [&](int x, int y, DWORD* rowA) {
    const double dx = x - W / 2.0, dy = y - H / 2.0;
    const int tu = turn.u(dx, dy), tv = turn.v(dx, dy);
    if (std::abs(tu) >= t / 2 || std::abs(tv) >= u / 2 || tran::isKeyed(rowA[x], key)) return;
    // Inside the window the sample always lies in B: x - trunc(dx) is
    // within one pixel of the centre and |tu| < W / 2.
    if (std::abs(tu) < W / 2 && std::abs(tv) < H / 2)
      rowA[x] = pic.rowB(y + tv - int(dy))[x + tu - int(dx)];
    else
      rowA[x] = 0;
  };
  for (int y = 0; y < H; ++y) {
    DWORD* rowA = pic.rowA(y);
    const Span span = windowSpan(turn, y - H / 2.0, W / 2.0, t / 2, u / 2, 0, W - 1);
    for (int x = span.first; x < span.end; ++x) turnPixel(x, y, rowA);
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
