// Turns in perspective: every screen pixel is mapped back into B through the
// inverted projection and B is sampled bilinearly there.

#include <cmath>
#include <vector>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/render/tavengine.h"
#include "engine/render/transition_common.h"

namespace {

enum class Axis { Horizontal, Vertical };

// The inverse mapping of B turned by whole degrees about one axis.
struct Mapping {
  float o[9];
  Mapping(int degrees, Axis axis, int halfWidth) {
    const float angle = float(degrees);
    const float a7 = axis == Axis::Horizontal ? angle : 0.0f;
    const float a8 = axis == Axis::Vertical ? angle : 0.0f;
    CTavEngine::param_pers(0, 0, 0, 0, 0, 0, a7, a8, 5.0f, 5.0f, halfWidth, halfWidth, 1, o);
  }
};

// Where B may be read: lo < iu < hi and lo < iv < hi; B's column is iu +
// column (mirrored: column - iu, and column - iu - 1 for iu + 1), its row iv +
// row.
struct Window {
  int uLo, uHi, vLo, vHi;
  int column, row;
  bool mirrored = false;
};

// Integer part toward minus one for non-positive values, as the sampling
// wants: trunc(u) when u > 0, else trunc(u - 1).
inline int floorish(float u) { return u > 0 ? int(u) : int(u - 1); }

#if defined(__SSE2__)
inline __m128 channelsOf(DWORD p) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i bytes = _mm_cvtsi32_si128(int(p));
  return _mm_cvtepi32_ps(_mm_unpacklo_epi16(_mm_unpacklo_epi8(bytes, zero), zero));
}

// The bilinear mix of all channels at once: each lane does the same float
// operations as the per-channel formula, so the result is the same.
inline DWORD bilinear(DWORD p00, DWORD p10, DWORD p01, DWORD p11, float fu, float fv) {
  const __m128 u = _mm_set1_ps(fu), u1 = _mm_set1_ps(1 - fu);
  const __m128 v = _mm_set1_ps(fv), v1 = _mm_set1_ps(1 - fv);
  const __m128 lower = _mm_add_ps(_mm_mul_ps(channelsOf(p11), u), _mm_mul_ps(channelsOf(p01), u1));
  const __m128 upper = _mm_add_ps(_mm_mul_ps(channelsOf(p10), u), _mm_mul_ps(channelsOf(p00), u1));
  __m128 value = _mm_add_ps(_mm_mul_ps(lower, v), _mm_mul_ps(upper, v1));
  value = _mm_min_ps(_mm_max_ps(value, _mm_setzero_ps()), _mm_set1_ps(255.0f));
  __m128i ints = _mm_cvttps_epi32(value);
  ints = _mm_packs_epi32(ints, ints);
  ints = _mm_packus_epi16(ints, ints);
  return DWORD(_mm_cvtsi128_si32(ints)) & 0x00FFFFFF;
}
#else
inline float channelOf(DWORD p, int shift) { return float((p >> shift) & 0xFF); }

inline DWORD bilinear(DWORD p00, DWORD p10, DWORD p01, DWORD p11, float fu, float fv) {
  auto mix = [&](int shift) {
    const float value = (channelOf(p11, shift) * fu + channelOf(p01, shift) * (1 - fu)) * fv +
                        (channelOf(p10, shift) * fu + channelOf(p00, shift) * (1 - fu)) * (1 - fv);
    return int(std::clamp(value, 0.0f, 255.0f));
  };
  return tran::pack(mix(16), mix(8), mix(0));
}
#endif

// The picture points (u, v) of one screen row, X = x + xOrigin for x = 0 ..
// width - 1, into u and v.
void mapRow(const Mapping& m, int Y, int xOrigin, int width, float* u, float* v) {
  const float* o = m.o;
  // The Y products are the same for the whole row; the sums keep their order.
  const float wY = o[1] * Y, uY = o[4] * Y, vY = o[7] * Y;
  int x = 0;
#if defined(__SSE2__)
  // Four points at once: each lane does the same float operations.
  const __m128 o0 = _mm_set1_ps(o[0]), o2 = _mm_set1_ps(o[2]), o3 = _mm_set1_ps(o[3]);
  const __m128 o5 = _mm_set1_ps(o[5]), o6 = _mm_set1_ps(o[6]), o8 = _mm_set1_ps(o[8]);
  const __m128 wYs = _mm_set1_ps(wY), uYs = _mm_set1_ps(uY), vYs = _mm_set1_ps(vY);
  for (; x + 4 <= width; x += 4) {
    const int X0 = x + xOrigin;
    const __m128 X = _mm_cvtepi32_ps(_mm_setr_epi32(X0, X0 + 1, X0 + 2, X0 + 3));
    const __m128 w = _mm_add_ps(_mm_add_ps(_mm_mul_ps(o0, X), wYs), o2);
    _mm_storeu_ps(u + x, _mm_div_ps(_mm_add_ps(_mm_add_ps(_mm_mul_ps(o3, X), uYs), o5), w));
    _mm_storeu_ps(v + x, _mm_div_ps(_mm_add_ps(_mm_add_ps(_mm_mul_ps(o6, X), vYs), o8), w));
  }
#endif
  for (; x < width; ++x) {
    const int X = x + xOrigin;
    const float w = o[0] * X + wY + o[2];
    u[x] = (o[3] * X + uY + o[5]) / w;
    v[x] = (o[6] * X + vY + o[8]) / w;
  }
}

// True and the sampled colour when the picture point (u, v) is in the window.
inline bool sampleB(const EffectPictures& pic, const Window& win, float u, float v, DWORD& out) {
  // Far or undefined points (edge-on, behind the eye) are outside any window.
  if (!(std::fabs(u) < 1e9f) || !(std::fabs(v) < 1e9f)) return false;
  const int iu = floorish(u), iv = floorish(v);
  if (!(win.uLo < iu && iu < win.uHi && win.vLo < iv && iv < win.vHi)) return false;
  const int c0 = win.mirrored ? win.column - iu : iu + win.column;
  const int c1 = win.mirrored ? win.column - iu - 1 : iu + 1 + win.column;
  const DWORD* row0 = pic.rowB(iv + win.row);
  const DWORD* row1 = pic.rowB(iv + 1 + win.row);
  out = bilinear(row0[c0], row0[c1], row1[c0], row1[c1], u - iu, v - iv);
  return true;
}

// Picture points of the current row, reused by every call.
struct RowPoints {
  float* u;
  float* v;
  explicit RowPoints(int width) {
    thread_local std::vector<float> buffer;
    buffer.resize(std::size_t(width) * 2);
    u = buffer.data();
    v = buffer.data() + width;
  }
};

// One pass over the area: screen X = x + xOrigin, Y = y + yOrigin; pixels
// that map into the window take B.
void turnPass(const EffectPictures& pic, const Mapping& m, const Window& win, int xOrigin,
              int yOrigin, const DWORD* key) {
  const RowPoints points(pic.width);
  for (int y = 0; y < pic.height; ++y) {
    DWORD* rowA = pic.rowA(y);
    mapRow(m, y + yOrigin, xOrigin, pic.width, points.u, points.v);
    for (int x = 0; x < pic.width; ++x) {
      if (tran::isKeyed(rowA[x], key)) continue;
      DWORD colour;
      if (sampleB(pic, win, points.u[x], points.v[x], colour)) rowA[x] = colour;
    }
  }
}

// B turned about the vertical or the horizontal centre line.
void centreTurn(const EffectPictures& pic, int degrees, Axis axis, const DWORD* key) {
  const int hw = pic.width / 2, hh = pic.height / 2;
  const Mapping m(degrees, axis, hw);
  const Window win{1 - hw, hw - 2, std::max(1 - hw, 1 - hh), std::min(hw - 2, hh - 2), hw, hh};
  turnPass(pic, m, win, -hw, -hh, key);
}

// B swung in as a door hinged at the left edge.
void doorTurn(const EffectPictures& pic, int degrees, const DWORD* key) {
  const int hw = pic.width / 2, hh = pic.height / 2;
  const Mapping m(degrees, Axis::Vertical, hw);
  const Window win{1, pic.width - 2, 1 - hh, hh - 2, 0, hh};
  turnPass(pic, m, win, 0, -hh, key);
}

// The common start; the mapping's unit is half the width, so pictures under 2
// pixels wide, which have no point inside any window, are left as they are.
bool beginTurn(const BITMAP& a, const BITMAP& b, const CRect* area, int& s, int n,
               EffectPictures& pic) {
  return tran::beginTransition(a, b, area, s, n, pic) && pic.width / 2 > 0;
}

}  // namespace

void CTavEngine::Tran_31(BITMAP a, BITMAP b, CRect* area, int s, int n, const DWORD* key) {
  EffectPictures pic;
  if (!beginTurn(a, b, area, s, n, pic)) return;
  const int W = pic.width, hh = pic.height / 2;
  const Mapping m((-90 * s) / n, Axis::Vertical, W / 2);
  // The left door hinged at the left edge (X = x), then the right door hinged
  // at the right edge (X = W - 1 - x) reading B mirrored. Both passes share
  // the mapping, so the right door's point at x is the left door's at W - 1 -
  // x; each pixel sees the two passes in order, row by row.
  Window left{1, W / 2 - 2, 1 - hh, hh - 2, 0, hh};
  Window right = left;
  right.mirrored = true;
  right.column = W - 1;
  const RowPoints points(W);
  for (int y = 0; y < pic.height; ++y) {
    DWORD* rowA = pic.rowA(y);
    mapRow(m, y - hh, 0, W, points.u, points.v);
    for (const Window* win : {&left, &right}) {
      for (int x = 0; x < W; ++x) {
        if (tran::isKeyed(rowA[x], key)) continue;
        const int at = win->mirrored ? W - 1 - x : x;
        DWORD colour;
        if (sampleB(pic, *win, points.u[at], points.v[at], colour)) rowA[x] = colour;
      }
    }
  }
}

void CTavEngine::Tran_33(BITMAP a, BITMAP b, CRect* area, int s, int n, const DWORD* key) {
  EffectPictures pic;
  if (!beginTurn(a, b, area, s, n, pic)) return;
  centreTurn(pic, (-90 * s) / n, Axis::Vertical, key);
}

void CTavEngine::Tran_34(BITMAP a, BITMAP b, CRect* area, int s, int n, const DWORD* key) {
  EffectPictures pic;
  if (!beginTurn(a, b, area, s, n, pic)) return;
  centreTurn(pic, (-90 * s) / n, Axis::Horizontal, key);
}

void CTavEngine::Tran_35(BITMAP a, BITMAP b, CRect* area, int s, int n, const DWORD* key) {
  EffectPictures pic;
  if (!beginTurn(a, b, area, s, n, pic)) return;
  const int W = pic.width, H = pic.height, hw = W / 2;
  const int hs = H / 24;
  int degrees = 2 * ((90 * s) / n);
  if (degrees >= 90) degrees -= 90;
  const Mapping m(degrees, Axis::Horizontal, hw);
  const int half = (2 * s) / n;
  const RowPoints points(W);
  for (int j = 0; j < 12; ++j) {
    const int top = j * 2 * hs;
    const int parity = (half + j) % 2;
    const Window win{1 - hw, hw - 2,  std::max(1 - hw, 1 - hs), std::min(hw - 2, hs - 2),
                     hw,     top + hs};
    for (int y = top; y < top + 2 * hs; ++y) {
      DWORD* rowA = pic.rowA(y);
      const DWORD* rowB = pic.rowB(y);
      mapRow(m, y - top - hs, -hw, W, points.u, points.v);
      for (int x = 0; x < W; ++x) {
        if (tran::isKeyed(rowA[x], key)) continue;
        if ((12 * x) / H % 2 != parity) {
          if (half < 1) rowA[x] = rowB[x];
          continue;
        }
        DWORD colour;
        if (sampleB(pic, win, points.u[x], points.v[x], colour)) rowA[x] = colour;
      }
    }
  }
}

void CTavEngine::Tran_36(BITMAP a, BITMAP b, CRect* area, int s, int n, const DWORD* key) {
  EffectPictures pic;
  if (!beginTurn(a, b, area, s, n, pic)) return;
  doorTurn(pic, (-90 * s) / n, key);
}

void CTavEngine::Tran_37(BITMAP a, BITMAP b, CRect* area, int s, int n, const DWORD* key) {
  EffectPictures pic;
  if (!beginTurn(a, b, area, s, n, pic)) return;
  doorTurn(pic, (90 * s) / n, key);
}
