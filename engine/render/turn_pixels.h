#pragma once
// What every width of the turn's kernels shares: the pixel rule itself, one
// pixel at a time, and the terms that rows and columns of a pass share.
// Every vector lane does these float operations in the same order, so all
// widths give the same pixels.

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/render/perspective_turn.h"
#include "engine/render/transition_common.h"

namespace turn {

// Far or undefined points (edge-on, behind the eye) are outside any window.
constexpr float kFar = 1e9f;

// The row's share of the mapping: the Y products are the same for the whole
// row; the sums keep their order.
struct RowTerms {
  const float* o;
  float wY, uY, vY;
  explicit RowTerms(const TurnRow& row)
      : o(row.mapping),
        wY(row.mapping[1] * row.Y),
        uY(row.mapping[4] * row.Y),
        vY(row.mapping[7] * row.Y) {}
};

// Integer part toward minus one for non-positive values, as the sampling
// wants: trunc(u) when u > 0, else trunc(u - 1).
inline int floorish(float u) { return u > 0 ? int(u) : int(u - 1); }

inline float channelOf(DWORD p, int shift) { return float((p >> shift) & 0xFF); }

inline DWORD bilinear(DWORD p00, DWORD p10, DWORD p01, DWORD p11, float fu, float fv) {
  auto mix = [&](int shift) {
    const float value = (channelOf(p11, shift) * fu + channelOf(p01, shift) * (1 - fu)) * fv +
                        (channelOf(p10, shift) * fu + channelOf(p00, shift) * (1 - fu)) * (1 - fv);
    return int(std::clamp(value, 0.0f, 255.0f));
  };
  return tran::pack(mix(16), mix(8), mix(0));
}

// B's column for the point's integer part iu.
inline int columnOf(const TurnWindow& win, int iu) {
  return win.mirrored ? win.column - iu : iu + win.column;
}

// B's bilinear sample at column c0 (and its neighbour towards larger u), row iv.
inline DWORD sampleB(const EffectPictures& pic, const TurnWindow& win, int c0, int iv, float fu,
                     float fv) {
  const int c1 = win.mirrored ? c0 - 1 : c0 + 1;
  const DWORD* row0 = pic.rowB(iv + win.row);
  const DWORD* row1 = pic.rowB(iv + 1 + win.row);
  return bilinear(row0[c0], row0[c1], row1[c0], row1[c1], fu, fv);
}

inline void turnPixel(const EffectPictures& pic, const RowTerms& t, const TurnWindow& win, int X,
                      DWORD& pixel) {
  const float* o = t.o;
  const float w = o[0] * X + t.wY + o[2];
  const float u = (o[3] * X + t.uY + o[5]) / w;
  const float v = (o[6] * X + t.vY + o[8]) / w;
  if (!(std::fabs(u) < kFar) || !(std::fabs(v) < kFar)) return;
  const int iu = floorish(u), iv = floorish(v);
  if (!(win.uLo < iu && iu < win.uHi && win.vLo < iv && iv < win.vHi)) return;
  pixel = sampleB(pic, win, columnOf(win, iu), iv, u - iu, v - iv);
}

// A row where X's terms of w and v are zeros (o[0] and o[6]; a turn about the
// horizontal axis): w and v are those of any pixel of the row. Adding a zero
// can change a sum only in the sign of a zero result, and that sign changes no
// pixel: u and v are then infinite or undefined (outside), or v = 0 gives iv =
// -1 and fv = 1 either way.
struct SteadyRow {
  float w, v, fv;
  int iv;
  bool crossesWindow;  // false: no pixel of the row takes B

  SteadyRow(const RowTerms& t, const TurnWindow& win, int X)
      : w(t.o[0] * X + t.wY + t.o[2]), v((t.o[6] * X + t.vY + t.o[8]) / w) {
    crossesWindow = std::fabs(v) < kFar;
    iv = crossesWindow ? floorish(v) : 0;
    crossesWindow = crossesWindow && win.vLo < iv && iv < win.vHi;
    fv = v - iv;
  }
};

// What the rows of a pass with the same Y terms of w and u share column by
// column: w, the part of v's numerator from X, and everything that follows
// from u, each with the operations of a single pixel in the same order. The
// tables run kPadding columns past the area with uInside clear, so a group of
// lanes may start anywhere before the end.
struct TurnColumns {
  static constexpr int kPadding = 16;
  std::vector<float> w, vX, fu, fu1;
  std::vector<int> c0, uInside;  // uInside: -1 where u falls within the window
  int first = 0, end = 0;        // the columns with uInside set lie in [first, end)

  void make(const TurnPass& pass, float wY, float uY, int width) {
    const float* o = pass.mapping;
    const TurnWindow& win = *pass.window;
    const std::size_t size = std::size_t(width) + kPadding;
    w.assign(size, 1.0f);
    vX = fu = fu1 = w;
    c0.assign(size, 0);
    uInside = c0;
    first = width;
    end = 0;
    for (int x = 0; x < width; ++x) {
      const int X = pass.xBase + pass.xStep * x;
      w[x] = o[0] * X + wY + o[2];
      const float u = (o[3] * X + uY + o[5]) / w[x];
      vX[x] = o[6] * X;
      if (!(std::fabs(u) < kFar)) continue;
      const int iu = floorish(u);
      if (!(win.uLo < iu && iu < win.uHi)) continue;
      uInside[x] = -1;
      fu[x] = u - iu;
      fu1[x] = 1 - fu[x];
      c0[x] = columnOf(win, iu);
      first = std::min(first, x);
      end = x + 1;
    }
  }
};

}  // namespace turn
