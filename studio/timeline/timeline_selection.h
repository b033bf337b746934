#pragma once
// The document's timeline selection as the commands read it: the cells of
// the selected row and the tightening every command starts with.

#include "engine/score/itemdata.h"

class CTavrinexDoc;
class framedata;

namespace studio {

// The cell seen in a timeline row (-1 the background row) at a frame.
itemdata rowCell(const framedata& score, int row, int frame);
// A key cell of the score: a member or group, not interpolated.
bool isStoredCell(const itemdata& cell);
inline bool showsSomething(const itemdata& cell) { return cell.member != 0 || cell.group != 0; }

// Shrinks the selection to the frames from its first shown cell to its last
// member or group cell. A selection without any cell ends reversed (start
// above end), which every command treats as empty.
void tightenSelection(CTavrinexDoc& doc);

}  // namespace studio
