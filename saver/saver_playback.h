#pragma once
// One frame tick of the runtime, without any window: compose the current
// frame, find its link, and step to the next frame by label jumps, member
// clicks and wrapping.

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/frame_damage.h"
#include "engine/render/playback_step.h"
#include "platform/dc.h"
#include "saver/saver_project.h"

namespace saver {

class SaverPlayback {
public:
  explicit SaverPlayback(SaverProject& project);
  ~SaverPlayback();
  SaverPlayback(const SaverPlayback&) = delete;
  SaverPlayback& operator=(const SaverPlayback&) = delete;

  // The stage-size picture the frames are composed into.
  const Bitmap& picture() const { return *m_picture; }
  int currentFrame() const { return m_frame; }

  // Draws the current frame at zoom 100 where the score says its picture
  // differs from the one drawn last (all of it the first time), and returns
  // the stage rectangles drawn: none when the picture stays the same.
  std::vector<CRect> compose();

  // The link (UTF-8) of the first label at the current frame that has an
  // entry; an empty entry ends the search with nothing.
  std::optional<std::string> linkOfCurrentFrame() const;

  // The next frame: by the current frame's label record, then a click (stage
  // pixels) on a member with a label jump, then wrapped at the length and at
  // the last used frame.
  void advance(std::optional<CPoint> click, const PlaybackRandom& random = clockSeededRandom);

private:
  // Frames looked ahead for members to decode: a second at the fastest speed.
  static constexpr std::size_t kLookahead = 30;
  struct FrameMembers {
    int frame;
    std::vector<int> slots;
  };
  // With a lazy cast: the current frame's members in, the coming frames'
  // on their way, the rest let go.
  void prepareMembers();

  SaverProject& m_project;
  std::deque<FrameMembers> m_coming;  // from the current frame on
  CDC m_dc;
  HBITMAP m_picture = nullptr;
  std::optional<FrameLook> m_drawn;  // the look of the picture
  int m_frame = 0;
};

}  // namespace saver
