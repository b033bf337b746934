// Spot fade: ten soft rectangles of the engine's spot table fade in one after
// another, then the whole picture follows.

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/render/tavengine.h"
#include "engine/render/transition_common.h"

namespace {

// A spot in the picture's pixels and what it adds to the weight of B.
struct Spot {
  int left, right, top, bottom;
  std::int16_t increment;
};

// The weight of B out of 255 where the given spots overlap, added in their
// order and cut to 255 after each.
int weightOf(const Spot* const* covering, int count, int x) {
  std::int16_t weight = 0;
  for (int i = 0; i < count; ++i) {
    const Spot& spot = *covering[i];
    if (x < spot.left || x >= spot.right) continue;
    const auto raised = std::int16_t(weight + spot.increment);
    weight = raised > 255 ? std::int16_t(255) : raised;
  }
  return weight;
}

}  // namespace

void CTavEngine::Tran_30(BITMAP a, BITMAP b, CRect* area, int s, int n, const DWORD* key) {
  EffectPictures pic;
  if (!tran::beginTransition(a, b, area, s, n, pic)) return;
  if (s <= 0) return tran::copyPicture(pic, key);
  const int W = pic.width, H = pic.height;
  // Runs under 11 steps still give each spot one step.
  const int seg = std::max(1, n / 11);
  if (spotRate) {
    for (int i = 0; i < 10; ++i) {
      const int steps = n - i * seg;  // > 0 for every spot that can be active
      spotRate[i] = steps > 0 ? 200 / steps : 0;
    }
  }
  // The spot table is in a 720 x 480 frame, scaled to the picture's size.
  const int active = std::min(10, (n - s) / seg + 1);
  Spot spots[10];
  int spotCount = 0;
  for (int i = 0; spotRate && spotLeft && spotRight && spotTop && spotBottom && i < active; ++i)
    spots[spotCount++] = {std::clamp(int(spotLeft[i] * (long long)W / 720), 0, W),
                          std::clamp(int(spotRight[i] * (long long)W / 720), 0, W),
                          std::clamp(int(spotTop[i] * (long long)H / 480), 0, H),
                          std::clamp(int(spotBottom[i] * (long long)H / 480), 0, H),
                          std::int16_t((n - i * seg - s) * spotRate[i])};
  // The last eleventh lifts the whole picture toward B as well.
  const int e = n - 10 * seg;
  const int floor = (s <= e) ? int((long long)(e - s) * 255 / e) : 0;
  // Each row is cut where a spot over it starts or ends; between the cuts the
  // weight is one and the row is one mix.
  for (int y = 0; y < H; ++y) {
    const Spot* covering[10];
    int coveringCount = 0;
    int cuts[22] = {0, W};
    int cutCount = 2;
    for (int i = 0; i < spotCount; ++i) {
      if (y < spots[i].top || y >= spots[i].bottom || spots[i].left >= spots[i].right) continue;
      covering[coveringCount++] = &spots[i];
      cuts[cutCount++] = spots[i].left;
      cuts[cutCount++] = spots[i].right;
    }
    std::sort(cuts, cuts + cutCount);
    DWORD* rowA = pic.rowA(y);
    const DWORD* rowB = pic.rowB(y);
    for (int c = 0; c + 1 < cutCount; ++c) {
      const int x0 = cuts[c], x1 = cuts[c + 1];
      if (x0 == x1) continue;
      const int w = std::max(weightOf(covering, coveringCount, x0), floor);
      tran::mixRow(rowA + x0, rowB + x0, rowA + x0, x1 - x0, {255 - w, w, 0, 255}, key);
    }
  }
}
