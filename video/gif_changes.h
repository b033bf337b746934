#pragma once
// Which pixels of a frame differ from the frame before it: the bounding
// rectangle and a mask over it. Everything else stays transparent in the
// GIF, so only these pixels are ever coloured, measured or quantized.

#include <cstdint>
#include <vector>

namespace video {

struct PixelRect {
  int left = 0, top = 0, right = 0, bottom = 0;  // right and bottom exclusive
  int width() const { return right - left; }
  int height() const { return bottom - top; }
};

// The rectangle of pixels that differ between two RGBA frames; false when
// none does.
bool changedRect(const std::uint8_t* previous, const std::uint8_t* current, int width, int height,
                 PixelRect& rect);

struct FrameChanges {
  PixelRect rect;
  // One byte per pixel of the rectangle, row by row: 255 where the pixel
  // changed, 0 where it did not.
  std::vector<std::uint8_t> mask;
  std::size_t count = 0;  // changed pixels
};

class GifChangeTracker {
public:
  GifChangeTracker(int width, int height);

  // Compares an RGBA frame with the one before; the first frame changes
  // everywhere. False when nothing changed.
  bool next(const std::uint8_t* rgba, FrameChanges& changes);

private:
  int m_width;
  int m_height;
  std::vector<std::uint8_t> m_previous;
  bool m_first = true;
};

}  // namespace video
