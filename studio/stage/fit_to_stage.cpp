/*
 * Sizes member cells to the largest size that fits the stage with their aspect, and centres them.
 * fitSelectionToStage does this for the selection as one Edit, and fitPlacedCellIfLarger does it
 * for one cell without opening an Edit.
 */
#include "studio/stage/fit_to_stage.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "engine/render/aspect_fit.h"
#include "engine/score/framedata.h"
#include "studio/shell/edit.h"
#include "studio/shell/tavrinex_doc.h"
#include "studio/shell/update_hints.h"

namespace studio {
namespace {

constexpr int kHintCells = UpdateStage | UpdateTimelinePicture | UpdateTimelineWindow;

bool sameCell(const itemdata& a, const itemdata& b) {
  return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

bool fits(const itemdata& cell) { return cell.member != 0 && cell.group == 0; }

// A side's extent, whatever its sign (a flip); the most negative value too.
LONG extent(std::int32_t side) {
  // The absolute value is taken in 64 bits and then clamped, so INT32_MIN gives INT32_MAX instead
  // of overflowing.
  return LONG(std::min<std::int64_t>(std::abs(std::int64_t(side)), INT32_MAX));
}

}  // namespace

itemdata fittedToStage(const itemdata& cell, CSize stage) {
  itemdata fitted = cell;
  fitted.x = stage.cx / 2;
  fitted.y = stage.cy / 2;
  const CSize size = fitAspect(CSize(extent(cell.width), extent(cell.height)), stage);
  // When fitAspect yields a zero width, the cell is only centred and keeps its size.
  if (size.cx == 0) return fitted;
  fitted.width = size.cx;
  fitted.height = size.cy;
  return fitted;
}

bool fitSelectionToStage(CTavrinexDoc& doc) {
  if (!doc.engine() || doc.SelectedTrack < 0 || doc.SelectionStart > doc.SelectionEnd) return false;
  framedata& score = *doc.engine()->score;
  const int track = doc.SelectedTrack + 1;
  const bool several = doc.SelectionStart != doc.SelectionEnd;
  // Changes are collected first, so the Edit opens only when something will change and an
  // unchanged selection leaves no undo step.
  std::vector<itemdata> changed;
  for (int frame = doc.SelectionStart; frame <= doc.SelectionEnd; ++frame) {
    const itemdata cell = score.Get(track, frame);
    // Over several frames the interpolated cells follow their key cells.
    if (!fits(cell) || (several && cell.interpolated != 0)) continue;
    const itemdata fitted = fittedToStage(cell, doc.StageSize);
    if (!sameCell(fitted, cell)) changed.push_back(fitted);
  }
  if (changed.empty()) return false;
  Edit edit(doc, "ステージに合わせる", kHintCells);
  for (itemdata& cell : changed) score.Set(track, &cell);
  doc.UpdateAllViews(kHintCells);
  return true;
}

bool fitPlacedCellIfLarger(CTavrinexDoc& doc, int track, int frame) {
  if (!doc.engine() || track <= 0 || track >= framedata::kTracks) return false;
  framedata& score = *doc.engine()->score;
  itemdata cell = score.Get(track, frame);
  if (!fits(cell)) return false;
  // Only a cell wider or taller than the stage is fitted, and the sizes are compared as absolute
  // values so that flipped sizes count too.
  if (std::abs(cell.width) <= doc.StageSize.cx && std::abs(cell.height) <= doc.StageSize.cy) {
    return false;
  }
  itemdata fitted = fittedToStage(cell, doc.StageSize);
  score.Set(track, &fitted);
  return true;
}

}  // namespace studio
