#pragma once
// Which parts of the stage differ between the pictures of two frames, read
// from the score alone: a player that keeps the last picture composes,
// scales and shows only those parts, and nothing at all when the score says
// the picture stays the same.

#include <array>
#include <vector>

#include "engine/render/track_cells.h"
#include "platform/wintypes.h"

class CTavEngine;

// How one track's cell is drawn at a frame: everything composing it reads.
struct CellLook {
  int member = 0;  // 0 when the track draws nothing
  int x = 0, y = 0, width = 0, height = 0, flip = 0, flags = 0;
  // In an effect run: its first cell's flags, the step and the steps, and the
  // end cell's member (a transition draws it).
  bool effect = false;
  int firstFlags = 0, step = 0, steps = 0, endMember = 0;
  // The dissolve draws from the random generator: never the same twice.
  bool random = false;

  bool operator==(const CellLook&) const = default;
};

// What decides a frame's picture, the project's settings apart.
struct FrameLook {
  int background = 0;  // member, 0 when none is drawn
  std::array<CellLook, kLastCellTrack> cells{};
};

FrameLook frameLook(const CTavEngine& engine, int frame);

// Stage rectangles (zoom 100) covering every pixel whose colour may differ
// between the picture of `shown` and that of `next`; empty when the pictures
// are the same. The rectangles do not overlap, and each one holds the whole
// of every cell drawn with an effect that reaches into it, since an effect
// reads the pixels under all of its cell: composing the frame clipped to
// each rectangle in turn over the shown picture gives the next picture.
std::vector<CRect> frameDamage(const FrameLook& shown, const FrameLook& next, CSize stage);
