#pragma once
// Pieces shared by the transition routines: progress checks, colour-key aware
// copies of B into A, channel access and exact integer mixes without a
// division per pixel.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "engine/render/effect_area.h"

namespace tran {

// The common start of a transition: false when A stays as it is (not 32-bit,
// s >= n, or a run of n <= 0 steps, which has no progress to divide by). A step
// below 0 is taken as 0, the run's end, so no shape reaches past the picture.
inline bool beginTransition(const BITMAP& a, const BITMAP& b, const CRect* area, int& s, int n,
                            EffectPictures& pic) {
  if (!beginEffect(a, b, area, pic) || n <= 0 || s >= n) return false;
  s = std::max(s, 0);
  return true;
}

// (v * s) / n without overflow for large runs.
inline int scaled(int v, int s, int n) { return int((long long)v * s / n); }

// t = W - (W * s) / n (and u likewise): the part already given to B.
inline int uncovered(int size, int s, int n) { return size - scaled(size, s, n); }

inline bool isKeyed(DWORD pixel, const DWORD* key) { return key && pixel == *key; }

inline int blue(DWORD p) { return int(p & 0xFF); }
inline int green(DWORD p) { return int((p >> 8) & 0xFF); }
inline int red(DWORD p) { return int((p >> 16) & 0xFF); }
inline DWORD pack(int r, int g, int b) { return DWORD(b) | (DWORD(g) << 8) | (DWORD(r) << 16); }

// Applies f to each of a pixel's channels; the result has the top byte 0.
template <class F>
inline DWORD mapChannels(DWORD p, F f) {
  return pack(f(red(p)), f(green(p)), f(blue(p)));
}

// Copies B's pixels [x0, x1) of one row into A, clipped to [0, width).
inline void copySpan(DWORD* a, const DWORD* b, int x0, int x1, int width, const DWORD* key) {
  x0 = std::max(x0, 0);
  x1 = std::min(x1, width);
  if (x0 >= x1) return;
  if (!key) {
    std::memcpy(a + x0, b + x0, std::size_t(x1 - x0) * sizeof(DWORD));
    return;
  }
  for (int x = x0; x < x1; ++x)
    if (a[x] != *key) a[x] = b[x];
}

inline void copyRow(const EffectPictures& pic, int y, const DWORD* key) {
  copySpan(pic.rowA(y), pic.rowB(y), 0, pic.width, pic.width, key);
}

// The copy path of the routines that show B outright at s <= 0.
inline void copyPicture(const EffectPictures& pic, const DWORD* key) {
  for (int y = 0; y < pic.height; ++y) copyRow(pic, y, key);
}

// (a * wa + b * wb + c) / d per channel, cut to 255, for weights and c >= 0
// and d > 0.
struct LinearMix {
  int wa, wb, c, d;
  int channel(int a, int b) const {
    return int(std::min<long long>(255, ((long long)a * wa + (long long)b * wb + c) / d));
  }
  DWORD pixel(DWORD a, DWORD b) const {
    return pack(channel(red(a), red(b)), channel(green(a), green(b)), channel(blue(a), blue(b)));
  }
};

// Division by a per-call constant d as a multiply and shifts, exact for
// numerators up to a bound below 2^16. With m = ceil(2^L / d) and
// e = m * d - 2^L (0 <= e < d), v * m / 2^L = v / d + v * e / (d * 2^L); when
// v * e < 2^L for every v up to the bound, the second part stays below 1 / d
// and cannot carry the truncated quotient past the next multiple of d.
struct Reciprocal {
  std::uint16_t multiplier;
  int shift;  // L - 16
  std::uint16_t divide(std::uint16_t v) const {
    return std::uint16_t(((std::uint32_t(v) * multiplier) >> 16) >> shift);
  }
};

// The reciprocal of d > 0 for numerators 0 .. maxNumerator, if one with a
// 16-bit multiplier exists.
inline bool findReciprocal(int d, int maxNumerator, Reciprocal& out) {
  if (d <= 0 || maxNumerator < 0 || maxNumerator > 0xFFFF) return false;
  for (int shift = 0; shift < 16; ++shift) {
    const std::uint64_t power = std::uint64_t(1) << (16 + shift);
    const std::uint64_t m = (power + std::uint64_t(d) - 1) / std::uint64_t(d);
    if (m > 0xFFFF) return false;  // m only grows with the shift
    if ((m * std::uint64_t(d) - power) * std::uint64_t(maxNumerator) < power) {
      out = {std::uint16_t(m), shift};
      return true;
    }
  }
  return false;
}

// Mixes count pixels of a and b into out (which may be a or b). Keyed pixels
// of a are left as they are.
void mixRow(const DWORD* a, const DWORD* b, DWORD* out, int count, const LinearMix& mix,
            const DWORD* key);

// Mixes count pixels of a and b into both rows at once.
void mixRowIntoBoth(DWORD* a, DWORD* b, int count, const LinearMix& mix);

// A channel-to-channel table, for mixes of one picture with a constant.
struct ChannelTable {
  unsigned char value[256];
  DWORD pixel(DWORD p) const { return pack(value[red(p)], value[green(p)], value[blue(p)]); }
};

// One of three cells along an axis (cuts after size / 3 and 2 * size / 3):
// the pictures' positions [first, last] and the offset to local positions.
struct Third {
  int first, last, offset;
};

inline void thirds(int size, Third out[3]) {
  out[0] = {0, size / 3, 0};
  out[1] = {size / 3 + 1, (2 * size) / 3, size / 3};
  out[2] = {(2 * size) / 3 + 1, size - 1, (2 * size) / 3};
}

// The first x in (lo, hi) where f(x) differs from f(lo), or hi: for f that
// changes at most once along [lo, hi). The search starts at a guess and
// widens from it, so a good guess takes a few calls of f.
template <class F>
inline int firstChange(int lo, int hi, double guess, F f) {
  if (lo >= hi) return hi;
  const bool start = f(lo);
  // Bracket the change: f(inside) == start, and beyond is hi or f(beyond) != start.
  int inside = lo, beyond = hi;
  const int at = std::isnan(guess) ? lo : int(std::clamp(guess, double(lo), double(hi - 1)));
  int step = 1;
  if (f(at) == start) {
    for (inside = at; inside + step < hi && f(inside + step) == start; step *= 2) inside += step;
    beyond = int(std::min<long long>((long long)inside + step, hi));
  } else {
    for (beyond = at; beyond - step > lo && f(beyond - step) != start; step *= 2) beyond -= step;
    inside = std::max(lo, beyond - step);
  }
  while (beyond - inside > 1) {
    const int mid = inside + (beyond - inside) / 2;
    (f(mid) == start ? inside : beyond) = mid;
  }
  return beyond;
}

}  // namespace tran
