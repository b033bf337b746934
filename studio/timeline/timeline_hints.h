#pragma once
// The update hints the timeline's gestures and commands send.

#include "studio/shell/update_hints.h"

namespace studio {

// The window's overlays (playhead, row mark) only.
inline constexpr int kHintTimeline = UpdateTimelineWindow;
// The current frame moved: the window and the stage.
inline constexpr int kHintTimelineAndStage = UpdateTimelineWindow | UpdateStage;
// The selection or the labels changed: the picture too.
inline constexpr int kHintTimelineAndPicture = UpdateTimelineWindow | UpdateTimelinePicture;
// The score changed: picture, window and stage.
inline constexpr int kHintScoreChanged = kHintTimelineAndPicture | UpdateStage;

}  // namespace studio
