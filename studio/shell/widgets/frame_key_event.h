#pragma once
// The playback key a key press is, for the stage and the timeline.

#include "studio/shell/frame_keys.h"

class QKeyEvent;

// With Ctrl or Alt held a key is no playback key (those are shortcuts).
studio::FrameKey frameKeyOf(const QKeyEvent& event);
