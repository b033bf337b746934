/*
 * Reads timeline rows out of the score and shrinks the document's selection to the cells of the
 * selected row that show something.
 */
#include "studio/timeline/timeline_selection.h"

#include <algorithm>

#include "engine/score/framedata.h"
#include "studio/shell/tavrinex_doc.h"

namespace studio {

itemdata rowCell(const framedata& score, int row, int frame) {
  // Row -1 reads the background; row r reads score channel r + 1.
  return row < 0 ? score.BGGet(frame) : score.Get(row + 1, frame);
}

bool isStoredCell(const itemdata& cell) { return showsSomething(cell) && cell.interpolated == 0; }

void tightenSelection(CTavrinexDoc& doc) {
  int lo = std::min(doc.SelectionStart, doc.SelectionEnd);
  int hi = std::max(doc.SelectionStart, doc.SelectionEnd);
  if (lo < hi && doc.engine()) {
    const framedata& score = *doc.engine()->score;
    const int row = doc.SelectedTrack;
    // start keeps the original low end so hi can fall below lo: an empty selection 3..7 ends with
    // lo 7 and hi 3.
    const int start = lo;
    while (lo < hi && !showsSomething(rowCell(score, row, lo))) ++lo;
    // Member and group cells both end the selection; empty frames are dropped.
    while (hi > start && !showsSomething(rowCell(score, row, hi))) --hi;
  }
  doc.SelectionStart = lo;
  doc.SelectionEnd = hi;
}

}  // namespace studio
