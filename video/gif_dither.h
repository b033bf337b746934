#pragma once
// Puts the frames of an animation on its one palette with error diffusion
// that stays still where the picture stays still: a pixel whose colour did
// not change keeps what the screen shows and passes no error on, and a
// changed pixel keeps the shown colour when that is about as close as the
// best one. Pixels the screen already shows right come out transparent.

#include <array>
#include <cstdint>
#include <vector>

#include "video/gif_palette.h"

namespace video {

class GifDither {
public:
  static constexpr std::uint8_t kTransparent = 255;

  GifDither(const GifPalette& palette, int width, int height);

  // Maps one RGBA frame: `indices` (width × height) gets a palette index for
  // every pixel that must change on screen and kTransparent for the others;
  // `rect` bounds the changes. False when nothing changes.
  bool map(const std::uint8_t* rgba, std::vector<std::uint8_t>& indices, PixelRect& rect);

private:
  int nearest(int red, int green, int blue);
  const std::vector<std::uint8_t>& candidates(int cell);
  int distance(int index, int red, int green, int blue) const;

  std::vector<std::array<std::uint8_t, 3>> m_colors;
  int m_width;
  int m_height;
  std::vector<std::uint8_t> m_previous;  // the last frame's source pixels
  std::vector<std::uint8_t> m_shown;     // the palette index on screen per pixel
  bool m_first = true;
  std::vector<int> m_errorRows[2];                 // three channels per pixel, two pixels of margin
  std::vector<std::vector<std::uint8_t>> m_cells;  // palette entries that can be nearest in a cell
  std::vector<bool> m_cellReady;
  std::uint32_t m_cachedColor = 0xFFFFFFFF;
  int m_cachedIndex = 0;
};

}  // namespace video
