/*
 * Maps a playback key to a command id from the play state and whether arrows move a cell; any
 * other key, and arrows that move a cell, give 0.
 */
#include "studio/shell/frame_keys.h"

#include "studio/shell/command_ids.h"

namespace studio {

int frameKeyCommand(FrameKey key, bool playing, bool arrowsMoveCell) {
  switch (key) {
    case FrameKey::Space:
      return playing ? command::kStop : command::kPlay;
    case FrameKey::Left:
      return arrowsMoveCell ? 0 : command::kFrameBack;
    case FrameKey::Right:
      return arrowsMoveCell ? 0 : command::kFrameForward;
    case FrameKey::Home:
      return command::kFirstFrame;
    case FrameKey::Other:
      return 0;
  }
  return 0;
}

}  // namespace studio
