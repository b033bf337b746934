#pragma once
// One screen row of a turn in perspective: each pixel is mapped back into B
// through the inverted projection and takes B's bilinear sample when the
// picture point falls inside the window.

#include <cstdint>
#include <vector>

#include "engine/render/effect_area.h"

// Where B may be read: lo < iu < hi and lo < iv < hi; B's column is iu +
// column (mirrored: column - iu, and column - iu - 1 for iu + 1), its row iv +
// row.
struct TurnWindow {
  int uLo, uHi, vLo, vHi;
  int column, row;
  bool mirrored = false;
};

struct TurnColumns;

// The screen row Y, pixels [begin, end) of A's row; pixel x has screen X =
// xBase + xStep * x. Keyed pixels of A stay.
struct TurnRow {
  const float* mapping;  // the nine values of the inverse mapping
  const TurnWindow* window;
  int Y;
  int xBase, xStep;
  // Kept by the caller for all rows of one pass (same mapping, window and
  // screen columns); used where w and u do not depend on Y.
  TurnColumns* columns = nullptr;
};

// What every row of such a pass shares column by column: w, the part of v's
// numerator from X, and everything that follows from u. Made again only when
// the row's Y terms of w and u differ from the last ones (by the sign of a
// zero), so the pixels are exactly those of the pixel-by-pixel rule.
struct TurnColumns {
  std::vector<float> w, vX, fu, fu1;
  std::vector<int> c0, uInside;  // uInside: -1 where u falls within the window
  int first = 0, end = 0;        // the columns with uInside set lie in [first, end)

  void prepare(const TurnRow& row, float wY, float uY, int width);

private:
  bool m_made = false;
  std::uint32_t m_wYBits = 0, m_uYBits = 0;
};

void turnRow(const EffectPictures& pic, const TurnRow& row, DWORD* rowA, int begin, int end,
             const DWORD* key);
