// Spot fade: ten soft rectangles of the engine's spot table fade in one after
// another, then the whole picture follows.

#include <cstdint>
#include <vector>

#include "engine/render/tavengine.h"
#include "engine/render/transition_common.h"

void CTavEngine::Tran_30(BITMAP a, BITMAP b, CRect* area, int s, int n, const DWORD* key) {
  EffectPictures pic;
  if (!tran::beginTransition(a, b, area, s, n, pic)) return;
  if (s <= 0) return tran::copyPicture(pic, key);
  const int W = pic.width, H = pic.height;
  // The weight map has the picture's size (a fixed 720 x 480 map would be
  // overrun by larger pictures).
  thread_local std::vector<std::int16_t> weights;
  weights.assign(std::size_t(W) * H, 0);
  // Runs under 11 steps still give each spot one step.
  const int seg = std::max(1, n / 11);
  if (spotRate) {
    for (int i = 0; i < 10; ++i) {
      const int steps = n - i * seg;  // > 0 for every spot that can be active
      spotRate[i] = steps > 0 ? 200 / steps : 0;
    }
  }
  const int active = std::min(10, (n - s) / seg + 1);
  for (int i = 0; spotRate && spotLeft && spotRight && spotTop && spotBottom && i < active; ++i) {
    const int left = std::clamp(int(spotLeft[i] * (long long)W / 720), 0, W);
    const int right = std::clamp(int(spotRight[i] * (long long)W / 720), 0, W);
    const int top = std::clamp(int(spotTop[i] * (long long)H / 480), 0, H);
    const int bottom = std::clamp(int(spotBottom[i] * (long long)H / 480), 0, H);
    const auto increment = std::int16_t((n - i * seg - s) * spotRate[i]);
    for (int y = top; y < bottom; ++y) {
      std::int16_t* row = weights.data() + std::size_t(y) * W;
      for (int x = left; x < right; ++x) {
        const auto raised = std::int16_t(row[x] + increment);
        row[x] = raised > 255 ? std::int16_t(255) : raised;
      }
    }
  }
  // The last eleventh lifts the whole picture toward B as well.
  const int e = n - 10 * seg;
  const int floor = (s <= e) ? int((long long)(e - s) * 255 / e) : 0;
  for (int y = 0; y < H; ++y) {
    DWORD* rowA = pic.rowA(y);
    const DWORD* rowB = pic.rowB(y);
    const std::int16_t* row = weights.data() + std::size_t(y) * W;
    for (int x = 0; x < W; ++x) {
      if (tran::isKeyed(rowA[x], key)) continue;
      const int w = std::max(int(row[x]), floor);
      const DWORD pa = rowA[x], pb = rowB[x];
      rowA[x] = tran::pack((tran::red(pa) * (255 - w) + tran::red(pb) * w) / 255,
                           (tran::green(pa) * (255 - w) + tran::green(pb) * w) / 255,
                           (tran::blue(pa) * (255 - w) + tran::blue(pb) * w) / 255);
    }
  }
}
