#pragma once
// One palette for a whole animation: every frame's colours go into one
// histogram (the first frame whole, then only the area that changed), which
// the palette library reduces to at most 255 colours. The 256th entry is left
// for transparency.

#include <array>
#include <cstdint>
#include <vector>

struct liq_attr;
struct liq_histogram;

namespace video {

struct GifPalette {
  std::vector<std::array<std::uint8_t, 3>> colors;  // 1 to 255 entries
};

class GifPaletteBuilder {
public:
  GifPaletteBuilder(int width, int height);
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

// The rectangle of pixels that differ between two RGBA frames; false when
// none does.
struct PixelRect {
  int left = 0, top = 0, right = 0, bottom = 0;  // right and bottom exclusive
};
bool changedRect(const std::uint8_t* previous, const std::uint8_t* current, int width, int height,
                 PixelRect& rect);

}  // namespace video
