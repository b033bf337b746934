/*
 * Places a cast member dragged onto the timeline. The drop lands only on the background row, the
 * track rows or a column line. The member is placed at the stage centre, and the new cell is
 * fitted to the stage inside the same undo step. On success the hit frame becomes the current
 * frame.
 */
#include "studio/timeline/timeline_drop.h"

#include "engine/cast/memberdata.h"
#include "studio/shell/edit.h"
#include "studio/shell/tavrinex_doc.h"
#include "studio/stage/fit_to_stage.h"
#include "studio/timeline/timeline_hints.h"

namespace studio {

bool acceptsMemberDrop(const TimelineHit& hit) {
  return hit.zone == TimelineZone::BackgroundRow || hit.zone == TimelineZone::TrackRows ||
         hit.zone == TimelineZone::ColumnLine;
}

bool dropMember(CTavrinexDoc& doc, const TimelineHit& hit, int slot) {
  // A refused drop returns before an undo step is opened and before any view update.
  if (!acceptsMemberDrop(hit) || !doc.settings() || slot < 0) return false;
  // The centre of the stage: for example, a 640×480 stage gives (320, 240).
  const int x = doc.settings()->width / 2;
  const int y = doc.settings()->height / 2;
  // Placing and fitting undo as one.
  Edit edit(doc, "メンバーの配置", kHintScoreChanged);
  const bool placed = doc.PlaceMember(hit.row, hit.frame, slot, x, y) != 0;
  if (placed) {
    fitPlacedCellIfLarger(doc, doc.SelectedTrack + 1, hit.frame);
    doc.CurrentFrame = hit.frame;
  }
  // Sent even when PlaceMember stored nothing.
  doc.UpdateAllViews(kHintScoreChanged);
  return placed;
}

}  // namespace studio
