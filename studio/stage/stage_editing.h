#pragma once
// What the stage view's mouse, keys and commands do to the score: moving and
// resizing the selected cells by the tracker, nudging, flipping, selecting by
// a click, following a member's label jump during playback, and the edit
// commands as they arrive at the stage.

#include <cstdint>
#include <vector>

#include "platform/wintypes.h"
#include "studio/stage/animation_path.h"

class CTavrinexDoc;

namespace studio {

// The selected cell's drawn rectangle (normalised, flips ignored) in client
// coordinates; false when that cell is empty or the background row is selected.
bool selectedCellClientRect(CTavrinexDoc& doc, CPoint scroll, CRect* rect);

// Stores the tracker's final rectangle (client coordinates) into the selected
// cell, or into every stored cell of a selection over several frames; hint 25.
void applyTrackedRect(CTavrinexDoc& doc, const CRect& tracked, CPoint scroll);

// The arrow keys: the same move of the selected cell or of every stored cell
// of the selection; hint 1. The presses of one held key share a gesture and
// undo as one step.
void nudgeSelection(CTavrinexDoc& doc, int dx, int dy, std::uint64_t gesture = 0);

int flippedTopToBottom(int flip);
int flippedLeftToRight(int flip);
// Flips the cell at the current frame; hint 1.
void flipCurrentCell(CTavrinexDoc& doc, bool topToBottom);

// The frame of the path marker under the client point, or -1.
int pathMarkerFrameAt(const std::vector<PathMarker>& markers, CPoint client, CPoint scroll,
                      int zoom, CSize margin);

// A press that missed the tracker: a path marker moves to its frame; while
// editing, the highest cell under the point becomes the selection; while
// playing, a member's label jump moves the current frame. True when something
// changed (the views are then updated).
bool pressOnStage(CTavrinexDoc& doc, const std::vector<PathMarker>& markers, CPoint client,
                  CPoint scroll);

// The stage point (unzoomed stage pixels) under a client point.
CPoint stagePointAt(const CTavrinexDoc& doc, CPoint client, CPoint scroll);

// Edit commands at the stage.
void stageDelete(CTavrinexDoc& doc);
void stageCopy(CTavrinexDoc& doc);
void stageCut(CTavrinexDoc& doc);
void stagePaste(CTavrinexDoc& doc);
void stageUndo(CTavrinexDoc& doc);
void stageRedo(CTavrinexDoc& doc);

}  // namespace studio
