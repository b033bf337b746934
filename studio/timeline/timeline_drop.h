#pragma once
// Cast members dragged onto the timeline.

#include <string_view>

#include "studio/timeline/timeline_layout.h"

class CTavrinexDoc;

namespace studio {

// The drag's MIME type; its data is the 0-based slot as ASCII decimal text.
inline constexpr const char* kCastMemberMime = "application/x-tavrin-cast-member";

// The slot a drag names, or -1 for anything but a plain number 0 to 99.
int parseMemberSlot(std::string_view text);

// Whether a drop may land at the hit: the background row, the track rows or a column line.
bool acceptsMemberDrop(const TimelineHit& hit);

// Places the member centred on the stage at the hit's row and frame, which
// becomes the current frame; updates the views. True when a cell was stored.
bool dropMember(CTavrinexDoc& doc, const TimelineHit& hit, int slot);

}  // namespace studio
