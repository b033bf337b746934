#include "studio/stage/fit_to_stage.h"

#include <cstdint>
#include <cstdlib>
#include <vector>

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

}  // namespace

itemdata fittedToStage(const itemdata& cell, CSize stage) {
  itemdata fitted = cell;
  fitted.x = stage.cx / 2;
  fitted.y = stage.cy / 2;
  const std::int64_t w = std::abs(std::int64_t(cell.width));
  const std::int64_t h = std::abs(std::int64_t(cell.height));
  if (w == 0 || h == 0 || stage.cx <= 0 || stage.cy <= 0) return fitted;
  // Whichever side reaches the stage's edge first decides the scale.
  if (w * stage.cy >= h * stage.cx) {
    fitted.width = stage.cx;
    fitted.height = int(std::max<std::int64_t>(1, h * stage.cx / w));
  } else {
    fitted.height = stage.cy;
    fitted.width = int(std::max<std::int64_t>(1, w * stage.cy / h));
  }
  return fitted;
}

bool fitSelectionToStage(CTavrinexDoc& doc) {
  if (!doc.engine() || doc.SelectedTrack < 0 || doc.SelectionStart > doc.SelectionEnd) return false;
  framedata& score = *doc.engine()->score;
  const int track = doc.SelectedTrack + 1;
  const bool several = doc.SelectionStart != doc.SelectionEnd;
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
  if (std::abs(cell.width) <= doc.StageSize.cx && std::abs(cell.height) <= doc.StageSize.cy) {
    return false;
  }
  itemdata fitted = fittedToStage(cell, doc.StageSize);
  score.Set(track, &fitted);
  return true;
}

}  // namespace studio
