// Clock hands and the spiral: B shown by the angle of each pixel about the
// picture centre.

#include <cmath>
#include <vector>

#include "engine/render/tavengine.h"
#include "engine/render/transition_common.h"

namespace {

constexpr double kTwoPi = 6.283185307179586;
constexpr double kPi = 3.141592653589793;

// Walks the pixels with doubled offsets dx = 2x - W, dy = H - 2y and the
// ratios r = |dx / dy|, q = |dy / dx| (infinite or not-a-number on the axes);
// showsB decides per pixel.
template <class ShowsB>
void clockWalk(const EffectPictures& pic, const DWORD* key, ShowsB showsB) {
  for (int y = 0; y < pic.height; ++y) {
    DWORD* rowA = pic.rowA(y);
    const DWORD* rowB = pic.rowB(y);
    const int dy = pic.height - 2 * y;
    for (int x = 0; x < pic.width; ++x) {
      const int dx = 2 * x - pic.width;
      const double r = std::fabs(double(dx) / double(dy));
      const double q = std::fabs(double(dy) / double(dx));
      if (showsB(dx, dy, r, q) && !tran::isKeyed(rowA[x], key)) rowA[x] = rowB[x];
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
  clockWalk(pic, key, [&](int dx, int dy, double r, double) {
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
  clockWalk(pic, key, [&](int dx, int dy, double r, double q) {
    const int sign = dx * dy;
    return (sign >= 0 && r <= T) || (sign <= 0 && q <= absT);
  });
}

void CTavEngine::Tran_9(BITMAP a, BITMAP b, CRect* area, int s, int n, const DWORD* key) {
  EffectPictures pic;
  if (!tran::beginTransition(a, b, area, s, n, pic)) return;
  const double T1 = std::tan((n - s) * kTwoPi / n * 0.125);
  const double T2 = std::tan((0.25 - (2.0 * (n - s) / n) * 0.125) * kPi);
  clockWalk(pic, key, [&](int dx, int dy, double r, double q) {
    return (dx >= 0 && dy >= 0 && ((dx <= dy && r <= T1) || (dx >= dy && q >= T2))) ||
           (dx <= 0 && dy <= 0 && ((dx >= dy && r <= T1) || (dx <= dy && q >= T2))) ||
           (dx >= 0 && dy <= 0 && ((dx >= -dy && q <= T1) || (dx <= -dy && r >= T2))) ||
           (dx <= 0 && dy >= 0 && ((-dx >= dy && q <= T1) || (-dx <= dy && r >= T2)));
  });
}

namespace {

// The spiral's angle of every pixel, clockwise from 12 o'clock in [0, 2pi],
// kept between calls: it depends only on the picture size, and atan2 per
// pixel would dominate each frame.
const double* spiralAngles(int W, int H) {
  thread_local int cachedW = -1, cachedH = -1;
  thread_local std::vector<double> angles;
  if (W != cachedW || H != cachedH) {
    angles.resize(std::size_t(W) * H);
    for (int y = 0; y < H; ++y)
      for (int x = 0; x < W; ++x) {
        double phi = std::atan2(x - W / 2.0, H / 2.0 - y);
        if (phi < 0) phi += kTwoPi;
        angles[std::size_t(y) * W + x] = phi;
      }
    cachedW = W;
    cachedH = H;
  }
  return angles.data();
}

}  // namespace

void CTavEngine::Tran_14(BITMAP a, BITMAP b, CRect* area, int s, int n, const DWORD* key) {
  EffectPictures pic;
  if (!tran::beginTransition(a, b, area, s, n, pic)) return;
  const int W = pic.width, H = pic.height;
  const int turns = n / 30 + 3;
  const double c2 = double(W * W + H * H) / (4.0 * turns * turns);
  double swept = (n - s) * turns * kTwoPi / n;
  int k = 0;
  while (swept >= kTwoPi) {
    swept -= kTwoPi;
    ++k;
  }
  if (s != n && swept == 0) {
    swept = kTwoPi;
    --k;
  }
  const double* angles = spiralAngles(W, H);
  for (int y = 0; y < H; ++y) {
    DWORD* rowA = pic.rowA(y);
    const DWORD* rowB = pic.rowB(y);
    const double* rowAngles = angles + std::size_t(y) * W;
    const double e = H / 2.0 - y;
    for (int x = 0; x < W; ++x) {
      const double dx = x - W / 2.0;
      const double phi = rowAngles[x];
      const double d2 = dx * dx + e * e;
      const double f = phi / kTwoPi;
      const double inner = k + (k > 0 ? f : 0.0);
      const double outer = f + k + 1;
      const bool showsB = (phi <= swept && d2 <= outer * outer * c2) || d2 <= inner * inner * c2;
      if (showsB && !tran::isKeyed(rowA[x], key)) rowA[x] = rowB[x];
    }
  }
}
