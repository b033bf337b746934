#pragma once
// Dragging in the timeline: the selected cells towards a pointer frame, and a
// frame function record to another frame.

class CTavrinexDoc;
class framedata;

namespace studio {

// Moves the selected cells so that `anchor` frames into the selection lie at
// `frame`. Refused when the moved stretch would leave 0..length; stops at the
// first cell that would pass its neighbour (cells moved so far stay moved, the
// selection stays). True when the whole selection moved.
bool moveSelectedCells(CTavrinexDoc& doc, int anchor, int frame);

// A record with no name, no jump and no sound.
bool isEmptyLabel(const framedata& score, int frame);

// Moves the record at `anchor` to `frame` when that frame has none; the anchor
// follows. True when it moved.
bool moveLabel(framedata& score, int& anchor, int frame);

}  // namespace studio
