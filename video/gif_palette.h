#pragma once
// Palettes made by the palette library at its own quality scale (1 to 100):
// one for the whole animation from every frame's colours (the first frame
// whole, then only the area that changed), and one for the changed pixels of
// a single frame. At most 255 colours; the next entry is left for
// transparency.

#include <cstdint>
#include <vector>

#include "video/gif_changes.h"
#include "video/gif_palette_search.h"

struct liq_attr;
struct liq_histogram;

namespace video {

constexpr int kMinGifQuality = 1;
constexpr int kMaxGifQuality = 100;
// The library's best: at 90 its palettes for pictures of few colours already
// leave visible error.
constexpr int kDefaultGifQuality = 100;

class GifPaletteBuilder {
public:
  GifPaletteBuilder(int width, int height, int quality);
  ~GifPaletteBuilder();
  GifPaletteBuilder(const GifPaletteBuilder&) = delete;
  GifPaletteBuilder& operator=(const GifPaletteBuilder&) = delete;

  // One frame of RGBA rows, width × 4 bytes each.
  bool add(const std::uint8_t* rgba);
  bool build(GifPalette& palette);

private:
  int m_width;
  int m_height;
  std::vector<std::uint8_t> m_previous;
  bool m_first = true;
  liq_attr* m_attributes;
  liq_histogram* m_histogram;
};

// The library's speeds (1 to 10) for a frame's own palette. From 8 on it
// skips refining the colours, which left ten to twenty-five times the error
// on the sample; the careful speed costs twice the time on a whole photo.
constexpr int kCarefulFrameSpeed = 4;
constexpr int kQuickFrameSpeed = 8;

// A palette of the frame's own for its changed pixels; the pixels that did
// not change count for nothing.
bool quantizeChanges(const std::uint8_t* rgba, int width, const FrameChanges& changes, int quality,
                     int speed, GifPalette& palette);

// The changed pixels' own colours, when there are no more than a palette
// holds: such a frame loses nothing. False when there are more.
bool exactPalette(const std::uint8_t* rgba, int width, const FrameChanges& changes,
                  GifPalette& palette);

// How far the changed pixels lie from their nearest palette colour: the
// mean squared distance summed over the channels, sampled on every other
// pixel of every other row.
double paletteError(GifPaletteSearch& search, const std::uint8_t* rgba, int width,
                    const FrameChanges& changes);

}  // namespace video
