#pragma once
// Scaling the composed stage picture into a window-size frame: one to one,
// nearest-neighbour as the platform's stretch samples (stretched modes), or
// bilinear (the mode that fits the stage to the screen, so a small stage on
// a large screen stays smooth instead of showing its pixels as blocks). Only
// the frame pixels that read a changed part of the picture are drawn again.

#include <cstdint>
#include <vector>

#include "platform/bitmap.h"
#include "platform/wintypes.h"
#include "saver/frame_buffer.h"

namespace saver {

class StageScaler {
public:
  enum class Sampling { Nearest, Smooth };

  // The whole picture of `picture` pixels goes to rect of a frame of `frame`
  // pixels; the parts of rect outside the frame are left out.
  StageScaler(CSize picture, const CRect& rect, CSize frame, Sampling sampling);

  bool fits(CSize picture, const CRect& rect, CSize frame, Sampling sampling) const;

  // Draws the frame pixels that read any picture pixel inside `area`, and
  // returns their rectangle (empty when there are none).
  CRect draw(const Bitmap& picture, const FrameBuffer& frame, const CRect& area) const;

  // Where one frame column or row samples the picture: the two neighbours and
  // the weight of the second in 1/256 (nearest: the same one twice).
  struct Sample {
    int first;
    int second;
    int weight;
  };

private:
  // The frame pixels [first, last) of an axis reading picture pixels [a, b).
  static std::pair<int, int> reading(const std::vector<Sample>& axis, int a, int b);

  CSize m_picture;
  CRect m_rect;
  CSize m_frame;
  Sampling m_sampling;
  int m_left = 0, m_top = 0;  // the first frame column and row drawn
  std::vector<Sample> m_columns, m_rows;
  std::vector<int> m_nearestColumns;
};

// Scales the whole 32-bit picture smoothly into rect of the frame.
void smoothStretch(const Bitmap& picture, const FrameBuffer& frame, const CRect& rect);

}  // namespace saver
