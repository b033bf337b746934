#pragma once
// The common start of every effect routine: the area only gives a size,
// clipped to the pictures; both pictures are 32-bit and each is addressed with
// its own width as row length.

#include <algorithm>
#include <cstdlib>

#include "platform/wintypes.h"

struct EffectPictures {
  int width = 0;   // W: area width clipped to the pictures
  int height = 0;  // H: area height clipped to B
  DWORD* a = nullptr;
  const DWORD* b = nullptr;
  int strideA = 0;  // in pixels
  int strideB = 0;

  DWORD* rowA(int y) const { return a + std::ptrdiff_t(y) * strideA; }
  const DWORD* rowB(int y) const { return b + std::ptrdiff_t(y) * strideB; }
};

// False when A is not a 32-bit picture (the routine then does nothing).
inline bool beginEffect(const BITMAP& a, const BITMAP& b, const CRect* area, EffectPictures& out) {
  if (a.bmBitsPixel != 32 || !a.bmBits || !b.bmBits || !area) return false;
  const int areaWidth = std::abs(area->right - area->left);
  const int areaHeight = std::abs(area->bottom - area->top);
  // Clipped to A as well, so a smaller A is never written past its end.
  out.width = std::max(0, std::min({areaWidth, int(b.bmWidth), int(a.bmWidth)}));
  out.height = std::max(0, std::min({areaHeight, int(b.bmHeight), int(a.bmHeight)}));
  out.a = static_cast<DWORD*>(a.bmBits);
  out.b = static_cast<const DWORD*>(b.bmBits);
  out.strideA = a.bmWidth;
  out.strideB = b.bmWidth;
  return true;
}

// A pixel rebuilt from its blue, green and red bytes with the top byte 0.
inline DWORD rgbOnly(DWORD pixel) { return pixel & 0x00FFFFFF; }
