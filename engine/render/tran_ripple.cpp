// Ripple: a cross-fade with rings that spread from the centre, displacing and
// shading the picture inside a growing radius.

#include <cmath>
#include <vector>

#include "engine/render/tavengine.h"
#include "engine/render/transition_common.h"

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

}  // namespace

void CTavEngine::Tran_38(BITMAP a, BITMAP b, CRect* area, int s, int n, const DWORD* key) {
  EffectPictures pic;
  if (!tran::beginTransition(a, b, area, s, n, pic)) return;
  if (s <= 0) return tran::copyPicture(pic, key);
  const int W = pic.width, H = pic.height;
  DWORD* bBits = static_cast<DWORD*>(b.bmBits);

  // The cross-fade goes into both pictures; the rings sample B from it.
  for (int y = 0; y < H; ++y) {
    DWORD* rowB = bBits + std::ptrdiff_t(y) * pic.strideB;
    tran::mixRow(pic.rowA(y), rowB, rowB, W, {s, n - s, 0, n}, nullptr);
    tran::copySpan(pic.rowA(y), rowB, 0, W, W, key);
  }

  const int R = int((long long)(n - s) * W / n / 2);
  if (R <= 0) return;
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
  const int cx = W / 2, cy = H / 2;
  const int y0 = std::max(0, cy - R + 1), y1 = std::min(H, cy + R);
  const int x0 = std::max(0, cx - R + 1), x1 = std::min(W, cx + R);
  for (int y = y0; y < y1; ++y) {
    DWORD* rowA = pic.rowA(y);
    const int dy = y - cy;
    const std::size_t tableRow = std::size_t(dy < 0 ? -dy : dy) * W;
    const double* cosines = angles.cosines.data() + tableRow;
    const double* sines = angles.sines.data() + tableRow;
    const double sineSign = dy < 0 ? -1.0 : 1.0;
    for (int x = x0; x < x1; ++x) {
      const int dx = x - cx;
      const double d = std::sqrt(double(dx * dx + dy * dy));
      if (!(d < R) || tran::isKeyed(rowA[x], key)) continue;
      const int ring = int(d) % 60;
      const double radius = d + 7.5 * wave[ring];
      const int column = std::clamp(int(radius * cosines[x] + cx), 0, W - 1);
      const int row = std::clamp(int(radius * (sineSign * sines[x]) + cy), 0, H - 1);
      const DWORD p = bBits[std::ptrdiff_t(row) * pic.strideB + column];
      const unsigned char* table = shade[ring];
      rowA[x] = tran::pack(table[tran::red(p)], table[tran::green(p)], table[tran::blue(p)]);
    }
  }
}
