#pragma once
// "ステージに合わせる": cells made as large as the stage allows, keeping their
// aspect, and centred on it.

#include "engine/score/itemdata.h"
#include "platform/wintypes.h"

class CTavrinexDoc;

namespace studio {

// The cell with its size fitted into the stage (flips kept) and its centre
// on the stage's centre.
itemdata fittedToStage(const itemdata& cell, CSize stage);

// Fits the selected cell, or every stored cell of a selection over several
// frames, as one undoable step. Group cells keep their sizes (they hold
// shares of their group's frame). False when nothing changed.
bool fitSelectionToStage(CTavrinexDoc& doc);

// A member larger than the stage lands fitted: called on the cell a drop
// just placed at (track, frame). True when it was fitted.
bool fitPlacedCellIfLarger(CTavrinexDoc& doc, int track, int frame);

}  // namespace studio
