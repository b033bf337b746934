// The two cross-fades: BlendBits (all channels at once) and RGBBlendBits
// (blue, then green, then red).

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "engine/render/effect_area.h"
#include "engine/render/tavengine.h"

namespace {

// Pixels mixed per block; the block's bytes form one run of 16-bit lanes.
constexpr int kBlockPixels = 8;
constexpr int kBlockBytes = kBlockPixels * 4;

// Weights of A and B for every byte of a block (blue, green, red, top); the
// top byte has weight 0 on both sides, so it comes out 0.
struct LaneWeights {
  std::uint16_t a[kBlockBytes];
  std::uint16_t b[kBlockBytes];
};

LaneWeights laneWeights(int blue, int green, int red, int total) {
  const int weights[4] = {blue, green, red, 0};
  LaneWeights lanes{};
  for (int k = 0; k < kBlockBytes; ++k) {
    const bool top = k % 4 == 3;
    lanes.a[k] = std::uint16_t(weights[k % 4]);
    lanes.b[k] = std::uint16_t(top ? 0 : total - weights[k % 4]);
  }
  return lanes;
}

// sum = d * wa + c * wb stays below 65536 for both mixes, so 16-bit lanes
// give the exact integer result.
struct ShiftBy8 {
  static std::uint16_t apply(std::uint16_t sum) { return std::uint16_t(sum >> 8); }
};
struct DivideBy85 {
  static std::uint16_t apply(std::uint16_t sum) { return std::uint16_t(sum / 85); }
};

template <class Mix>
void mixPixel(BYTE* d, const BYTE* c, const LaneWeights& w) {
  for (int k = 0; k < 4; ++k) {
    d[k] = BYTE(Mix::apply(std::uint16_t(d[k] * w.a[k] + c[k] * w.b[k])));
  }
}

template <class Mix>
void mixRow(DWORD* rowA, const DWORD* rowB, int width, const LaneWeights& w) {
  auto* d = reinterpret_cast<BYTE*>(rowA);
  auto* c = reinterpret_cast<const BYTE*>(rowB);
  int x = 0;
  for (; x + kBlockPixels <= width; x += kBlockPixels) {
    BYTE* dd = d + x * 4;
    const BYTE* cc = c + x * 4;
    for (int k = 0; k < kBlockBytes; ++k) {
      dd[k] = BYTE(Mix::apply(std::uint16_t(dd[k] * w.a[k] + cc[k] * w.b[k])));
    }
  }
  for (; x < width; ++x) mixPixel<Mix>(d + x * 4, c + x * 4, w);
}

// Only the pixels whose B value is the key change.
template <class Mix>
void mixRowKeyed(DWORD* rowA, const DWORD* rowB, int width, const LaneWeights& w, DWORD key) {
  for (int x = 0; x < width; ++x) {
    if (rowB[x] != key) continue;
    mixPixel<Mix>(reinterpret_cast<BYTE*>(rowA + x), reinterpret_cast<const BYTE*>(rowB + x), w);
  }
}

// (d + c) >> 1 per channel without carries between channels; top byte 0.
inline DWORD average(DWORD d, DWORD c) {
  return ((d & 0xFEFEFE) >> 1) + ((c & 0xFEFEFE) >> 1) + (d & c & 0x010101);
}

void averageRow(DWORD* rowA, const DWORD* rowB, int width) {
  for (int x = 0; x < width; ++x) rowA[x] = average(rowA[x], rowB[x]);
}

void averageRowKeyed(DWORD* rowA, const DWORD* rowB, int width, DWORD key) {
  for (int x = 0; x < width; ++x) {
    if (rowB[x] == key) rowA[x] = average(rowA[x], rowB[x]);
  }
}

void copyRows(const EffectPictures& p, const DWORD* key) {
  for (int y = 0; y < p.height; ++y) {
    DWORD* rowA = p.rowA(y);
    const DWORD* rowB = p.rowB(y);
    if (!key) {
      std::memcpy(rowA, rowB, std::size_t(p.width) * 4);
      continue;
    }
    for (int x = 0; x < p.width; ++x) {
      if (rowB[x] == *key) rowA[x] = rowB[x];
    }
  }
}

template <class Mix>
void mixRows(const EffectPictures& p, const LaneWeights& w, const DWORD* key) {
  for (int y = 0; y < p.height; ++y) {
    if (key) {
      mixRowKeyed<Mix>(p.rowA(y), p.rowB(y), p.width, w, *key);
    } else {
      mixRow<Mix>(p.rowA(y), p.rowB(y), p.width, w);
    }
  }
}

// A's share out of 256.
int shareOf256(int s, int n) { return int((256.0 / n) * s); }

}  // namespace

void CTavEngine::BlendBits(BITMAP a, BITMAP b, CRect* area, int s, int n, const DWORD* key) {
  EffectPictures p;
  if (!beginEffect(a, b, area, p) || s >= n) return;
  if (s <= 0) {
    copyRows(p, key);
    return;
  }
  if (s == n / 2) {
    for (int y = 0; y < p.height; ++y) {
      if (key) {
        averageRowKeyed(p.rowA(y), p.rowB(y), p.width, *key);
      } else {
        averageRow(p.rowA(y), p.rowB(y), p.width);
      }
    }
    return;
  }
  const int share = shareOf256(s, n);
  mixRows<ShiftBy8>(p, laneWeights(share, share, share, 256), key);
}

void CTavEngine::RGBBlendBits(BITMAP a, BITMAP b, CRect* area, int s, int n, const DWORD* key) {
  EffectPictures p;
  if (!beginEffect(a, b, area, p) || s >= n) return;
  if (s <= 0) {
    copyRows(p, key);
    return;
  }
  const int share = shareOf256(s, n);
  const int blue = std::min(share, 85);
  const int green = std::min(std::max(share - 85, 0), 85);
  const int red = std::max(share - 170, 0);
  mixRows<DivideBy85>(p, laneWeights(blue, green, red, 85), key);
}
