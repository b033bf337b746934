#pragma once
// Cast members dragged onto the timeline.

#include "studio/castedit/cast_drag.h"
#include "studio/timeline/timeline_layout.h"

class CTavrinexDoc;

namespace studio {

// Whether a drop may land at the hit: the background row, the track rows or a column line.
bool acceptsMemberDrop(const TimelineHit& hit);

// Places the member centred on the stage at the hit's row and frame, which
// becomes the current frame; updates the views. True when a cell was stored.
bool dropMember(CTavrinexDoc& doc, const TimelineHit& hit, int slot);

}  // namespace studio
