#pragma once
// Bilinear scaling of a composed stage picture into a frame, for the display
// mode that fits the stage to the screen: a small stage on a large screen
// stays smooth instead of showing its pixels as blocks.

#include <cstdint>

#include "platform/bitmap.h"
#include "platform/wintypes.h"

namespace saver {

// A 32-bit frame buffer of 0x00RRGGBB pixels, rows top-down.
struct FrameBuffer {
  std::uint8_t* bits = nullptr;
  int width = 0;
  int height = 0;
  int stride = 0;
};

// Scales the whole 32-bit picture into rect of the frame; the parts of rect
// outside the frame are left out.
void smoothStretch(const Bitmap& picture, const FrameBuffer& frame, const CRect& rect);

}  // namespace saver
