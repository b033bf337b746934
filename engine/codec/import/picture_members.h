#pragma once
// Frames of an imported picture stored as cast members: a still picture in
// one slot; an animation in consecutive empty slots plus a group that cycles
// them at the file's own timing, ready to place on the score.

#include <vector>

#include "engine/codec/import/picture_file.h"

class framedata;

namespace picture_import {

// Frames of the score per second when an animation's timing becomes a group.
constexpr int kGroupFramesPerSecond = 30;

struct StoredPicture {
  std::vector<int> slots;  // where the frames went; empty when nothing was stored
  int group = 0;           // the animation's group number (1 to 101), 0 for none
  bool noRoom = false;     // too few empty slots for every frame
};

// The first frame goes into slot (which the caller chose), the others into
// the empty slots after it. Nothing is stored unless every frame fits.
StoredPicture storePicture(memberdata& cast, framedata& score, int slot,
                           const ImportedPicture& picture);

// The group offsets of frames shown for these times:
// offsets in score frames, each frame at least one.
std::vector<int> groupOffsets(const std::vector<int>& delaysMs);

bool isEmptySlot(const memberdata& cast, int slot);

}  // namespace picture_import
