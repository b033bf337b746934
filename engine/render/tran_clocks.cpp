// Clock hands: B shown by the angle of each pixel about the picture centre.

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <vector>

#include "engine/render/tavengine.h"
#include "engine/render/transition_common.h"

namespace {

constexpr double kTwoPi = 6.283185307179586;
constexpr double kPi = 3.141592653589793;

// Walks the pixels with doubled offsets dx = 2x - W, dy = H - 2y and the
// ratios r = |dx / dy|, q = |dy / dx| (infinite or not-a-number on the axes);
// showsB decides, and may only compare r and q with the given limits, dx with
// 0, dy and -dy, and look at the sign of dy. Along a row r and q are monotone
// on each side of dx = 0 (a rounded quotient is monotone in its dividend), so
// each of these comparisons changes at most once on a side; between the
// columns where any of them changes showsB is one value, found at the first
// pixel, and B is copied over the whole span.
template <class ShowsB>
void clockWalk(const EffectPictures& pic, const DWORD* key, std::initializer_list<double> limits,
               ShowsB showsB) {
  const int W = pic.width;
  std::vector<int> cuts;
  for (int y = 0; y < pic.height; ++y) {
    const int dy = pic.height - 2 * y;
    auto dxOf = [W](int x) { return 2 * x - W; };
    auto rOf = [&](int x) { return std::fabs(double(dxOf(x)) / double(dy)); };
    auto qOf = [&](int x) { return std::fabs(double(dy) / double(dxOf(x))); };
    // First columns with dx >= v and dx > v.
    auto from = [W](int v) { return int(std::clamp((long long)W + v + 1, 0LL, 2LL * W) / 2); };
    auto beyond = [W](int v) { return int(std::clamp((long long)W + v + 2, 0LL, 2LL * W) / 2); };
    cuts.assign({0, W});
    for (int v : {0, dy, -dy}) {
      cuts.push_back(from(v));
      cuts.push_back(beyond(v));
    }
    // On each side the comparisons change near |dx| = c |dy| (r) and
    // |dx| = |dy| / c (q), which are the guesses.
    const struct {
      int first, end;
      double sign;
    } sides[2] = {{0, from(0), -1.0}, {beyond(0), W, 1.0}};  // dx < 0, dx > 0
    const double absDy = std::abs(dy);
    for (const auto& side : sides)
      for (double c : limits) {
        const double atR = (W + side.sign * c * absDy) / 2, atQ = (W + side.sign * absDy / c) / 2;
        cuts.push_back(
            tran::firstChange(side.first, side.end, atR, [&](int x) { return rOf(x) >= c; }));
        cuts.push_back(
            tran::firstChange(side.first, side.end, atR, [&](int x) { return rOf(x) > c; }));
        cuts.push_back(
            tran::firstChange(side.first, side.end, atQ, [&](int x) { return qOf(x) >= c; }));
        cuts.push_back(
            tran::firstChange(side.first, side.end, atQ, [&](int x) { return qOf(x) > c; }));
      }
    std::sort(cuts.begin(), cuts.end());
    DWORD* rowA = pic.rowA(y);
    const DWORD* rowB = pic.rowB(y);
    for (std::size_t i = 0; i + 1 < cuts.size(); ++i) {
      const int x0 = cuts[i], x1 = cuts[i + 1];
      if (x0 < x1 && showsB(dxOf(x0), dy, rOf(x0), qOf(x0)))
        tran::copySpan(rowA, rowB, x0, x1, W, key);
    }
  }
}

}  // namespace

void CTavEngine::Tran_7(BITMAP a, BITMAP b, CRect* area, int s, int n, const DWORD* key) {
  EffectPictures pic;
  if (!tran::beginTransition(a, b, area, s, n, pic)) return;
  const double T = std::tan((n - s) * kTwoPi / n);
  const double absT = std::fabs(T);
  const bool quarter1 = s <= (3 * n) / 4, half = s <= n / 2, quarter3 = s <= n / 4;
  const bool whole = s <= 0;
  clockWalk(pic, key, {T, absT}, [&](int dx, int dy, double r, double) {
    return (dx >= 0 && dy >= 0 && (r <= T || quarter1)) ||
           (dx >= 0 && dy <= 0 && ((absT <= r && quarter1) || half)) ||
           (dx <= 0 && dy <= 0 && ((absT >= r && half) || quarter3)) ||
           (dx <= 0 && dy >= 0 && ((absT <= r && quarter3) || whole));
  });
}

void CTavEngine::Tran_8(BITMAP a, BITMAP b, CRect* area, int s, int n, const DWORD* key) {
  EffectPictures pic;
  if (!tran::beginTransition(a, b, area, s, n, pic)) return;
  const double T = std::tan((n - s) * kTwoPi / n / 4);
  const double absT = std::fabs(T);
  clockWalk(pic, key, {T, absT}, [&](int dx, int dy, double r, double q) {
    const int sign = dx * dy;
    return (sign >= 0 && r <= T) || (sign <= 0 && q <= absT);
  });
}

void CTavEngine::Tran_9(BITMAP a, BITMAP b, CRect* area, int s, int n, const DWORD* key) {
  EffectPictures pic;
  if (!tran::beginTransition(a, b, area, s, n, pic)) return;
  const double T1 = std::tan((n - s) * kTwoPi / n * 0.125);
  const double T2 = std::tan((0.25 - (2.0 * (n - s) / n) * 0.125) * kPi);
  clockWalk(pic, key, {T1, T2}, [&](int dx, int dy, double r, double q) {
    return (dx >= 0 && dy >= 0 && ((dx <= dy && r <= T1) || (dx >= dy && q >= T2))) ||
           (dx <= 0 && dy <= 0 && ((dx >= dy && r <= T1) || (dx <= dy && q >= T2))) ||
           (dx >= 0 && dy <= 0 && ((dx >= -dy && q <= T1) || (dx <= -dy && r >= T2))) ||
           (dx <= 0 && dy >= 0 && ((-dx >= dy && q <= T1) || (-dx <= dy && r >= T2)));
  });
}
