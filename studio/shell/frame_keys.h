#pragma once
// The playback keys of the stage and the timeline: Space plays and stops,
// Left and Right step one frame, Home goes back to the first frame.

namespace studio {

enum class FrameKey { Space, Left, Right, Home, Other };

// The command id the key gives; 0 when it is not a playback key there.
// arrowsMoveCell: on the stage with a cell selected, the arrows nudge the
// cell instead of stepping.
int frameKeyCommand(FrameKey key, bool playing, bool arrowsMoveCell = false);

}  // namespace studio
