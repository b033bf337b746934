// Turns in perspective: every screen pixel is mapped back into B through the
// inverted projection and B is sampled bilinearly there.

#include <cmath>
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

// The mapping's Y terms, the same for a whole screen row.
struct RowTerms {
  float w, u, v;
  RowTerms(const Mapping& m, int Y) : w(m.o[1] * Y), u(m.o[4] * Y), v(m.o[7] * Y) {}
};

// True and the sampled colour when the screen point (X, Y) maps into the window.
inline bool sampleB(const EffectPictures& pic, const Mapping& m, const RowTerms& row,
                    const Window& win, int X, DWORD& out) {
  const float* o = m.o;
  const float w = o[0] * X + row.w + o[2];
  const float u = (o[3] * X + row.u + o[5]) / w;
  const float v = (o[6] * X + row.v + o[8]) / w;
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

// One pass over the area: screen X = x + xOrigin (or xOrigin - x when
// flipped), Y = y + yOrigin; pixels that map into the window take B.
void turnPass(const EffectPictures& pic, const Mapping& m, const Window& win, int xOrigin,
              bool flipped, int yOrigin, int y0, int y1, const DWORD* key) {
  for (int y = y0; y < y1; ++y) {
    DWORD* rowA = pic.rowA(y);
    const RowTerms terms(m, y + yOrigin);
    for (int x = 0; x < pic.width; ++x) {
      if (tran::isKeyed(rowA[x], key)) continue;
      DWORD colour;
      if (sampleB(pic, m, terms, win, flipped ? xOrigin - x : x + xOrigin, colour))
        rowA[x] = colour;
    }
  }
}

// B turned about the vertical or the horizontal centre line.
void centreTurn(const EffectPictures& pic, int degrees, Axis axis, const DWORD* key) {
  const int hw = pic.width / 2, hh = pic.height / 2;
  const Mapping m(degrees, axis, hw);
  const Window win{1 - hw, hw - 2, std::max(1 - hw, 1 - hh), std::min(hw - 2, hh - 2), hw, hh};
  turnPass(pic, m, win, -hw, false, -hh, 0, pic.height, key);
}

// B swung in as a door hinged at the left edge.
void doorTurn(const EffectPictures& pic, int degrees, const DWORD* key) {
  const int hw = pic.width / 2, hh = pic.height / 2;
  const Mapping m(degrees, Axis::Vertical, hw);
  const Window win{1, pic.width - 2, 1 - hh, hh - 2, 0, hh};
  turnPass(pic, m, win, 0, false, -hh, 0, pic.height, key);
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
  // Left door from the left edge, then the right door mirrored from the right.
  Window win{1, W / 2 - 2, 1 - hh, hh - 2, 0, hh};
  turnPass(pic, m, win, 0, false, -hh, 0, pic.height, key);
  win.mirrored = true;
  win.column = W - 1;
  turnPass(pic, m, win, W - 1, true, -hh, 0, pic.height, key);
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
  for (int j = 0; j < 12; ++j) {
    const int top = j * 2 * hs;
    const int parity = (half + j) % 2;
    const Window win{1 - hw, hw - 2,  std::max(1 - hw, 1 - hs), std::min(hw - 2, hs - 2),
                     hw,     top + hs};
    for (int y = top; y < top + 2 * hs; ++y) {
      DWORD* rowA = pic.rowA(y);
      const DWORD* rowB = pic.rowB(y);
      const RowTerms terms(m, y - top - hs);
      for (int x = 0; x < W; ++x) {
        if (tran::isKeyed(rowA[x], key)) continue;
        if ((12 * x) / H % 2 != parity) {
          if (half < 1) rowA[x] = rowB[x];
          continue;
        }
        DWORD colour;
        if (sampleB(pic, m, terms, win, x - hw, colour)) rowA[x] = colour;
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
