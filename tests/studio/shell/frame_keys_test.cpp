/*
 * Checks that frameKeyCommand maps a key, the playing state and the arrow mode to a command id,
 * with 0 meaning no command. Space gives play or stop depending on playing. The arrows step
 * through frames unless arrowsMoveCell is set, in which case they give 0. Home always gives the
 * first frame.
 */
#include "studio/shell/frame_keys.h"

#include <gtest/gtest.h>

#include "studio/shell/command_ids.h"

TEST(StudioFrameKeys, KeysGiveThePlaybackCommands) {
  using studio::FrameKey;
  const struct {
    FrameKey key;
    bool playing;
    bool arrowsMoveCell;
    int expected;
  } cases[] = {
      {FrameKey::Space, false, false, command::kPlay},
      {FrameKey::Space, true, false, command::kStop},
      {FrameKey::Space, false, true, command::kPlay},
      {FrameKey::Left, false, false, command::kFrameBack},
      {FrameKey::Right, false, false, command::kFrameForward},
      {FrameKey::Right, true, false, command::kFrameForward},
      {FrameKey::Left, false, true, 0},
      {FrameKey::Right, false, true, 0},
      {FrameKey::Home, false, false, command::kFirstFrame},
      {FrameKey::Home, true, true, command::kFirstFrame},
      {FrameKey::Other, false, false, 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(studio::frameKeyCommand(c.key, c.playing, c.arrowsMoveCell), c.expected)
        << int(c.key) << " " << c.playing << " " << c.arrowsMoveCell;
  }
}
