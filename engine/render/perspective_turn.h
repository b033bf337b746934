#pragma once
// One screen row of a turn in perspective: each pixel is mapped back into B
// through the inverted projection and takes B's bilinear sample when the
// picture point falls inside the window.

#include "engine/render/effect_area.h"

// Where B may be read: lo < iu < hi and lo < iv < hi; B's column is iu +
// column (mirrored: column - iu, and column - iu - 1 for iu + 1), its row iv +
// row.
struct TurnWindow {
  int uLo, uHi, vLo, vHi;
  int column, row;
  bool mirrored = false;
};

// The screen row Y, pixels [begin, end) of A's row; pixel x has screen X =
// xBase + xStep * x. Keyed pixels of A stay.
struct TurnRow {
  const float* mapping;  // the nine values of the inverse mapping
  const TurnWindow* window;
  int Y;
  int xBase, xStep;
};

void turnRow(const EffectPictures& pic, const TurnRow& row, DWORD* rowA, int begin, int end,
             const DWORD* key);
