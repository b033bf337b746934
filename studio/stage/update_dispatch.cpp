/*
 * Turns an update hint into calls on the view's targets, one call for each set bit.
 */
#include "studio/stage/update_dispatch.h"

#include "studio/shell/update_hints.h"

namespace studio {

void dispatchUpdate(int hint, UpdateTargets& targets) {
  // UpdateAll calls every target whatever its bits. With both stage bits set, rendering runs
  // inside rebuildStageBuffer and again after it.
  const bool all = hint == UpdateAll;
  if (all || (hint & UpdateCast)) targets.repaintCast();
  if (all || (hint & UpdateTimelineScroll)) targets.scrollTimelineToCurrentFrame();
  if (all || (hint & UpdateTimelinePicture)) targets.rebuildTimelinePicture();
  if (all || (hint & UpdateTimelineWindow)) targets.repaintTimeline();
  if (all || (hint & UpdateStageSize)) targets.rebuildStageBuffer();
  if (all || (hint & UpdateStage)) targets.renderStage();
  targets.refreshInformation();
}

}  // namespace studio
