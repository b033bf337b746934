/*
 * Moves a timeline selection of cells or a frame label to a new frame in the score.
 * moveSelectedCells shifts every stored cell of the selected row by the same offset. It checks
 * each move against neighbouring cells and refuses as soon as one would overtake a neighbour. On
 * success it moves the selection with the cells. moveLabel carries a non-empty label record onto
 * an empty frame and updates the caller's anchor, so repeated calls during a drag move the record
 * step by step.
 */
#include "studio/timeline/timeline_cell_moves.h"

#include <algorithm>

#include "engine/score/framedata.h"
#include "studio/shell/tavrinex_doc.h"
#include "studio/timeline/timeline_selection.h"

namespace studio {

namespace {

void moveRowCell(framedata& score, int row, const itemdata& cell, int frame) {
  // A negative row is the background track. Other rows map to the score's track row + 1.
  if (row < 0) {
    score.BGMove(&cell, frame);
  } else {
    score.Move(row + 1, &cell, frame);
  }
}

bool labelIsEmpty(const labeldata& record) {
  // A sound of 0 or -1 both count as no sound.
  return !record.hasName() && record.jump[0] == -1 && (record.sound == -1 || record.sound == 0);
}

}  // namespace

bool moveSelectedCells(CTavrinexDoc& doc, int anchor, int frame) {
  if (!doc.engine() || !doc.settings()) return false;
  framedata& score = *doc.engine()->score;
  const int row = doc.SelectedTrack;
  const int lo = std::min(doc.SelectionStart, doc.SelectionEnd);
  const int hi = std::max(doc.SelectionStart, doc.SelectionEnd);
  // anchor is the grabbed frame's offset from the selection start. For example, with a selection
  // of 10 to 14, anchor 2 and frame 20, the new range is 18 to 22.
  const int start = frame - anchor;
  if (start < 0) return false;
  const int end = start + (hi - lo);
  // The end may equal the score length but not pass it.
  if (end > doc.settings()->length) return false;

  if (start < lo) {
    // Earlier: the first cells go first, so each lands behind the one before.
    for (int j = lo; j <= hi; ++j) {
      const int target = start + (j - lo);
      const itemdata cell = rowCell(score, row, j);
      // Frames without a stored cell have nothing to move and are skipped.
      if (!isStoredCell(cell)) continue;
      if (cell.prev && cell.prev->frame >= target) return false;
      moveRowCell(score, row, cell, target);
    }
  } else {
    // Moving later runs from the last cell, mirroring the earlier case so no cell lands on one not
    // yet moved.
    for (int i = hi; i >= lo; --i) {
      const int target = end - (hi - i);
      const itemdata cell = rowCell(score, row, i);
      if (!isStoredCell(cell)) continue;
      if (cell.next && cell.next->frame <= target) return false;
      moveRowCell(score, row, cell, target);
    }
  }
  // The selection follows the cells only when every move succeeded.
  doc.SelectionStart = start;
  doc.SelectionEnd = end;
  return true;
}

bool isEmptyLabel(const framedata& score, int frame) { return labelIsEmpty(score.LabelGet(frame)); }

bool moveLabel(framedata& score, int& anchor, int frame) {
  // Dropping onto the anchor itself, or onto a frame that already has a label, is refused.
  if (frame == anchor || !isEmptyLabel(score, frame)) return false;
  labeldata record = score.LabelGet(anchor);
  // Dragging from a frame without a record moves nothing (and stores no empty record).
  if (labelIsEmpty(record)) return false;
  score.LabelErase(anchor);
  record.frame = frame;
  // The old neighbour links are cleared, so LabelSet places the record by its new frame alone.
  record.prev = record.next = nullptr;
  score.LabelSet(&record);
  // The anchor follows the record, so the next drag step reads the label from its new frame.
  anchor = frame;
  return true;
}

}  // namespace studio
