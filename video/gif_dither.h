#pragma once
// Puts the changed pixels of each frame on that frame's palette with error
// diffusion that stays still where the picture stays still: a pixel that did
// not change keeps what the screen shows and passes no error on, and a
// changed pixel keeps the colour on screen when that is about as close as
// the palette's best. Pixels the screen already shows right come out
// transparent. The screen is kept as colours, so frames may change palette.

#include <cstdint>
#include <vector>

#include "video/gif_changes.h"
#include "video/gif_palette_search.h"

namespace video {

class GifDither {
public:
  GifDither(int width, int height);

  // `indices` gets one entry per pixel of `changes.rect`, row by row: a
  // palette index where the screen must change and the palette's size (its
  // transparent entry) elsewhere. `keepShown` is the squared distance by
  // which the colour on screen may be worse than the best and still stay.
  // `drawn` bounds the pixels that change on screen; false when none does.
  bool map(const std::uint8_t* rgba, const FrameChanges& changes, GifPaletteSearch& palette,
           int keepShown, std::vector<std::uint8_t>& indices, PixelRect& drawn);

private:
  int m_width;
  std::vector<std::uint32_t> m_shown;  // the colour on screen per pixel, 0xRRGGBB
  std::vector<int> m_errorRows[2];     // three channels per pixel, two pixels of margin
};

}  // namespace video
