#pragma once
// Regions: sets of pixels kept as disjoint rectangles.

#include <vector>

#include "platform/wintypes.h"

class Region {
public:
  Region() = default;
  explicit Region(std::vector<RECT> rects);                   // union of the rectangles
  const std::vector<RECT>& rects() const { return m_rects; }  // disjoint, y-x banded
  bool empty() const { return m_rects.empty(); }
  bool contains(int x, int y) const;
  RECT bounds() const;
  void offset(int dx, int dy);
  void assign(std::vector<RECT> rects);

private:
  friend int CombineRgn(Region* dest, Region* a, Region* b, int mode);
  std::vector<RECT> m_rects;
};

using HRGN = Region*;

constexpr int RGN_AND = 1;
constexpr int RGN_OR = 2;
constexpr int RGN_XOR = 3;
constexpr int RGN_DIFF = 4;
constexpr int RGN_COPY = 5;
// Results of the region operations.
constexpr int RGN_ERROR = 0;
constexpr int NULLREGION = 1;
constexpr int SIMPLEREGION = 2;
constexpr int COMPLEXREGION = 3;

HRGN CreateRectRgn(int left, int top, int right, int bottom);
// The union of the rectangles; an empty region for count 0.
HRGN CreateRgnFromRects(const RECT* rects, int count);
// dest = a op b (b unused for RGN_COPY); dest may be a or b.
int CombineRgn(HRGN dest, HRGN a, HRGN b, int mode);
int OffsetRgn(HRGN region, int dx, int dy);
BOOL PtInRegion(HRGN region, int x, int y);
int GetRgnBox(HRGN region, RECT* box);
void DeleteObject(HRGN region);
