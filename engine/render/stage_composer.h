#pragma once
// The one composition of a whole stage frame: the background colour, the
// background member, then the cells of tracks 1 to 50 with their groups,
// flips and effects. The stage view, the preview, the screen-saver runtime and
// the command-line tool all draw their frames with it.

#include <vector>

#include "engine/codec/project_settings.h"
#include "platform/dc.h"

class CTavEngine;

struct StageFrame {
  int frame = 0;
  // Where the stage's top-left corner lies in the target.
  int originX = 0;
  int originY = 0;
  int zoomPercent = 100;
  // Stage size, backColor and backMode; null takes the engine's own settings.
  const ProjectSettings* settings = nullptr;
};

// Draws the frame into the picture selected into target; pixels outside the
// zoomed stage rectangle are touched only by cells that reach out of it.
void composeStageFrame(CTavEngine& engine, CDC* target, const StageFrame& request);

// The cast slots composing the frame draws from: the background member, each
// track's cell and the end cell of a transition under way; each slot once, in
// rising order. A player that keeps members out of memory loads these first.
std::vector<int> membersOfFrame(const CTavEngine& engine, int frame);
