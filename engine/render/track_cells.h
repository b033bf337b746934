#pragma once
// What tracks 1 to 50 show at a frame and how each cell is drawn there: the
// steps that the engine's Draw and the stage composition share.

#include <cstdint>
#include <utility>
#include <vector>

#include "engine/render/opaque_bands.h"
#include "engine/score/itemdata.h"
#include "platform/dc.h"

class CTavEngine;
class framedata;

constexpr int kFirstCellTrack = 1;
constexpr int kLastCellTrack = 50;

// The cell seen on a track at a frame; a group cell gets the member and the
// size (per mille of the entry) of its group entry at that frame.
itemdata visibleCell(const framedata& score, int track, int frame);

// Members 1 to 100 are drawn; anything else is skipped.
inline bool drawableMember(int member) { return member >= 1 && member <= 100; }

// A cell rectangle centred on (x, y), mirrored by swapping edges for flip 1
// (left-right), 2 (top-bottom) or 3 (both). Taken in 64 bits so that values
// read from a file cannot overflow; edges beyond 32 bits wrap.
CRect cellRect(std::int64_t x, std::int64_t y, std::int64_t width, std::int64_t height, int flip);

// The opaque bands of each mask met while composing one frame, worked out once.
class MaskBands {
public:
  const OpaqueBands& of(const Bitmap& mask);

private:
  std::vector<std::pair<const Bitmap*, OpaqueBands>> m_known;
};

// Rectangles (left, top, right, bottom) of target pixels that drawing the
// cell plainly (no effect run) overwrites, each whatever was under it: the
// whole rectangle of a member without a mask; for a masked member drawn into
// a 32-bit target, the rows and columns that sample its mask's opaque bands.
// Empty where that is not certain.
std::vector<CRect> plainCovers(const CTavEngine& engine, const itemdata& cell, const CRect& rect,
                               const Bitmap* target, MaskBands& masks);

// Draws the cell of a track at a frame: plainly, or at the step of the effect
// of its run (a transition through ItemDraw3, a simple effect through
// ItemDraw2; at step 0 of a simple effect nothing is drawn).
void drawTrackCell(CTavEngine& engine, CDC* dc, itemdata cell, CRect rect, int track, int frame);
