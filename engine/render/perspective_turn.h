#pragma once
// A turn in perspective: each screen pixel is mapped back into B through the
// inverted projection and takes B's bilinear sample when the picture point
// falls inside the window.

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

// A whole pass over the area, row y being the screen row Y = y + yOrigin. Made
// for turns about the vertical axis, where w and u do not change down a
// column: each column's share is worked out once and the area is walked in
// strips of columns. Gives the pixels of turnRow for every mapping.
struct TurnPass {
  const float* mapping;
  const TurnWindow* window;
  int xBase, xStep, yOrigin;
};

void turnColumnsPass(const EffectPictures& pic, const TurnPass& pass, const DWORD* key);
