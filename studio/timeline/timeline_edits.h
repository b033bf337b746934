#pragma once
// The edits of the timeline's commands on the selected row and frames. Each
// works on the selection as it stands (tightened by the caller) and leaves
// updating the views to the caller.

class CTavrinexDoc;

namespace studio {

void deleteSelectedCells(CTavrinexDoc& doc);
// Every stored cell of the selection but the last gets the link kind (1
// straight, 2 curve) or, with 0, loses its link and effect.
void setSelectionLink(CTavrinexDoc& doc, int kind);
void unlinkSelection(CTavrinexDoc& doc);
// Packs the selection's cells into a new member cycle with two linked group
// cells at its ends. False when fewer than two cells or no free group.
bool groupSelection(CTavrinexDoc& doc, int kind);
// Unpacks one cycle of the group cell at the selection's start.
bool ungroupSelection(CTavrinexDoc& doc);

// The effect list entry of the first selected cell; 0 when its flags name a
// transition the list does not offer.
int effectPreselection(CTavrinexDoc& doc);
void applyEffect(CTavrinexDoc& doc, int entry);

void insertFrames(CTavrinexDoc& doc);
void deleteFrames(CTavrinexDoc& doc);
// Shift the tracks from the selected one down (insert; track 50's cells are
// lost) or up (delete the selected track). False on the background row.
bool insertTrack(CTavrinexDoc& doc);
bool deleteTrack(CTavrinexDoc& doc);

}  // namespace studio
