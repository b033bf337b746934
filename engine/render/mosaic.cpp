// The mosaic: P breaks into blocks, the blocks cross-fade to Q's, and Q
// sharpens again, each third of the run.

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "engine/render/tavengine.h"
#include "engine/render/transition_common.h"

namespace {

struct ChannelSums {
  unsigned long long red = 0, green = 0, blue = 0;
};

// Per-channel averages of one block: (sum / height) / width. Red and blue
// are added together in the halves of one 32-bit sum, in runs of up to 256
// pixels so that the lower half cannot carry into the upper (256 * 255 <
// 2^16); the loop then needs no unpacking and the compiler vectorises it.
DWORD blockAverage(const DWORD* p, std::ptrdiff_t stride, int x0, int y0, int bw, int bh) {
  constexpr int kRun = 256;
  ChannelSums sums;
  for (int y = y0; y < y0 + bh; ++y) {
    const DWORD* row = p + y * stride;
    for (int x = x0; x < x0 + bw; x += kRun) {
      const int end = std::min(x + kRun, x0 + bw);
      std::uint32_t redBlue = 0, green = 0;
      for (int i = x; i < end; ++i) {
        redBlue += row[i] & 0x00FF00FFu;
        green += (row[i] >> 8) & 0xFFu;
      }
      sums.red += redBlue >> 16;
      sums.green += green;
      sums.blue += redBlue & 0xFFFFu;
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

// The output picture: rows of `stride` pixels, keyed pixels left alone.
struct Output {
  DWORD* r;
  std::ptrdiff_t stride;
  const DWORD* key;

  DWORD* row(int y) const { return r + y * stride; }
  void set(DWORD* pixel, DWORD value) const {
    if (!tran::isKeyed(*pixel, key)) *pixel = value;
  }
  void fillBlock(int x0, int y0, int bw, int bh, DWORD value) const {
    for (int y = y0; y < y0 + bh; ++y) {
      if (!key) {
        std::fill_n(row(y) + x0, bw, value);
        continue;
      }
      for (int x = x0; x < x0 + bw; ++x) set(row(y) + x, value);
    }
  }
};

}  // namespace

void CTavEngine::mozaik(const DWORD* p, const DWORD* q, DWORD* r, int width, int height, int s,
                        int n, int skipP, int skipQ, int skipR, const DWORD* key) {
  if (width <= 0 || height <= 0) return;
  const Output out{r, std::ptrdiff_t(width) + skipR, key};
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
      out.fillBlock(x0, y0, bw, bh, value);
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
      for (int x = 0; x < width; ++x) out.set(out.row(y) + x, rgbOnly(source[y * stride + x]));
    return;
  }
  forEachBlock(width, height, b, [&](int x0, int y0, int bw, int bh) {
    out.fillBlock(x0, y0, bw, bh, blockAverage(source, stride, x0, y0, bw, bh));
  });
}
