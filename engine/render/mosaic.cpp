// The mosaic: P breaks into blocks, the blocks cross-fade to Q's, and Q
// sharpens again, each third of the run.

#include <algorithm>
#include <cstddef>

#include "engine/render/tavengine.h"
#include "engine/render/transition_common.h"

namespace {

struct ChannelSums {
  unsigned long long red = 0, green = 0, blue = 0;
};

// Per-channel averages of one block: (sum / height) / width.
DWORD blockAverage(const DWORD* p, std::ptrdiff_t stride, int x0, int y0, int bw, int bh) {
  ChannelSums sums;
  for (int y = y0; y < y0 + bh; ++y) {
    const DWORD* row = p + y * stride;
    for (int x = x0; x < x0 + bw; ++x) {
      sums.red += tran::red(row[x]);
      sums.green += tran::green(row[x]);
      sums.blue += tran::blue(row[x]);
    }
  }
  return tran::pack(int(sums.red / bh / bw), int(sums.green / bh / bw), int(sums.blue / bh / bw));
}

// Calls block(x0, y0, width, height) for every block of side b: a short band
// of H mod b rows first, then full bands; in each band full blocks from the
// left and a narrow block of W mod b columns at the right end.
template <class Block>
void forEachBlock(int W, int H, int b, Block block) {
  int y0 = 0;
  auto band = [&](int bh) {
    int x0 = 0;
    for (int i = 0; i < W / b; ++i, x0 += b) block(x0, y0, b, bh);
    if (W % b != 0) block(x0, y0, W % b, bh);
    y0 += bh;
  };
  if (H % b != 0) band(H % b);
  for (int i = 0; i < H / b; ++i) band(b);
}

void fillBlock(DWORD* r, int W, int x0, int y0, int bw, int bh, DWORD value) {
  for (int y = y0; y < y0 + bh; ++y) std::fill_n(r + std::size_t(y) * W + x0, bw, value);
}

}  // namespace

void CTavEngine::mozaik(const DWORD* p, const DWORD* q, DWORD* r, int width, int height, int s,
                        int n, int skipP, int skipQ) {
  if (width <= 0 || height <= 0) return;
  const std::ptrdiff_t strideP = std::ptrdiff_t(width) + skipP;
  const std::ptrdiff_t strideQ = std::ptrdiff_t(width) + skipQ;
  const long long H = height;
  // A run of n <= 0 steps has no thirds: Q as it is.
  const int t1 = n > 0 ? n / 3 : 0, t2 = n > 0 ? (2 * n) / 3 : 0;
  if (n > 0 && t1 < s && s < t2) {
    // Blocks of at least one pixel, also for pictures under 10 rows.
    const int b = std::max(1, height / 10);
    const int weightP = 3 * s - n, weightQ = 2 * n - 3 * s;
    forEachBlock(width, height, b, [&](int x0, int y0, int bw, int bh) {
      const DWORD avgP = blockAverage(p, strideP, x0, y0, bw, bh);
      const DWORD avgQ = blockAverage(q, strideQ, x0, y0, bw, bh);
      auto mix = [&](int cp, int cq) { return (cp * weightP) / n + (cq * weightQ) / n; };
      const DWORD value = tran::pack(mix(tran::red(avgP), tran::red(avgQ)),
                                     mix(tran::green(avgP), tran::green(avgQ)),
                                     mix(tran::blue(avgP), tran::blue(avgQ)));
      fillBlock(r, width, x0, y0, bw, bh, value);
    });
    return;
  }
  const bool ofQ = n <= 0 || s <= t1;
  const int b = n <= 0 ? 1
                : ofQ  ? int(((H * s * 3) / 10) / n + 1)
                       : int((((long long)(n - s) * H * 3) / 10) / n + 1);
  const DWORD* source = ofQ ? q : p;
  const std::ptrdiff_t stride = ofQ ? strideQ : strideP;
  if (b <= 1) {
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x)
        r[std::size_t(y) * width + x] = rgbOnly(source[y * stride + x]);
    return;
  }
  forEachBlock(width, height, b, [&](int x0, int y0, int bw, int bh) {
    fillBlock(r, width, x0, y0, bw, bh, blockAverage(source, stride, x0, y0, bw, bh));
  });
}
